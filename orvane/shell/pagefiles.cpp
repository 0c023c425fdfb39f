#include "pagefiles.h"

#include "messages.h"
#include "tooltab.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

QString replaceQuestion(const QString &fileName)
{
    const QFileInfo chosen(fileName);
    if (chosen.isSymLink())
        return QStringLiteral("%1 is a link to %2.\nDo you want to replace %2?")
            .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(chosen.symLinkTarget()));
    if (chosen.exists())
        return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(fileName));
    return {};
}

void saveTabAs(QWidget *parent, const ToolTab &tab)
{
    const QStringList filters{QStringLiteral("Text (*.txt)"), QStringLiteral("CSV (*.csv)"),
                              QStringLiteral("JSON (*.json)")};
    QString filter = filters.first();
    // The dialog's own question would name a link, not the file it replaces.
    const QString fileName = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save As"),
        QString::fromLatin1(tab.entry().tabText).remove(QLatin1Char(' ')) + QStringLiteral(".txt"),
        filters.join(QStringLiteral(";;")), &filter, QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
        return;
    if (const QString question = replaceQuestion(fileName);
        !question.isEmpty() && QMessageBox::question(parent, QStringLiteral("Save As"), question) != QMessageBox::Yes)
        return;
    saveTabTo(parent, tab, fileName, ExportFormat(std::max<qsizetype>(0, filters.indexOf(filter))));
}

bool saveTabTo(QWidget *parent, const ToolTab &tab, const QString &fileName, ExportFormat chosen)
{
    const QByteArray contents = tab.exportAs(exportFormatFor(fileName, chosen));
    // Through a temporary file renamed into place: a failed save leaves no half file.
    // Unbuffered, and written until the system refuses: a short write then
    // ends in a failed one that carries the system's reason (a full disk).
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qint64 written = 0;
        for (qint64 step = 0; written < contents.size(); written += step)
            if ((step = file.write(contents.constData() + written, contents.size() - written)) <= 0)
                break;
        if (written == contents.size() && file.commit())
            return true;
    }
    showMessage(parent, QStringLiteral("Unable to save %1: %2").arg(fileName, file.errorString()),
                QMessageBox::Warning);
    return false;
}

void printTabAsked(QWidget *parent, const ToolTab &tab)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        tab.print(printer);
}
