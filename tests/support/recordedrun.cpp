#include "recordedrun.h"

#include <QCoreApplication>
#include <QRegularExpression>

RecordedRun::RecordedRun()
{
    loadIcmpLibrary(icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString()), icmp);
}

void RecordedRun::run(ToolWorker worker, const QString &target)
{
    state.target = target;
    ToolContext ctx = context();
    worker(ctx);
}

QString withoutRoundTrips(const QString &dump)
{
    static const QRegularExpression rtt(QStringLiteral("RTT: [\\d.]+ ms"));
    static const QRegularExpression reply(QStringLiteral("alive \\([\\d.]+ ms\\)"));
    static const QRegularExpression summary(QStringLiteral("mdev [\\d.]+/[\\d.]+/[\\d.]+/[\\d.]+ ms"));
    return QString(dump)
        .replace(rtt, QStringLiteral("RTT: # ms"))
        .replace(reply, QStringLiteral("alive (# ms)"))
        .replace(summary, QStringLiteral("mdev # ms"));
}
