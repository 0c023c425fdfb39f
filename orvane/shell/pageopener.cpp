#include "pageopener.h"

#include <QProcess>
#include <QUrl>

void openLocalPage(const QString &path, QObject *context, std::function<void()> notOpened)
{
    // Owned by no window: closing one must not end the browser it started.
    auto *opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({QUrl::fromLocalFile(path).toString()});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, context, [opener, notOpened](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            notOpened();
    });
    QObject::connect(opener, &QProcess::finished, context, [notOpened](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            notOpened();
    });
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            opener->deleteLater();
    });
    opener->start();
}
