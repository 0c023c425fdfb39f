// The README and the manual page name only flags and options the program
// has, with the ranges and defaults their declarations give.
#include "optiontable.h"
#include "toolentry.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cstring>

namespace {

QString readSource(const char *path)
{
    QFile file(QStringLiteral(SOURCE_DIR "/") + QLatin1String(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every report-mode flag: each tool's, and those every run takes.
QSet<QString> knownFlags()
{
    QSet<QString> flags{QStringLiteral("report"), QStringLiteral("format"), QStringLiteral("help")};
    for (const ToolEntry &tool : toolEntries())
        for (const ReportFlag &flag : tool.flags)
            flags << QString::fromLatin1(flag.name);
    return flags;
}

} // namespace

class DocsTest : public QObject {
    Q_OBJECT

private slots:
    // A flag after "orvane" in the README, or in the manual page.
    void everyFlagNamedExists()
    {
        const QSet<QString> flags = knownFlags();
        static const QRegularExpression flag(QStringLiteral("(?:^|\\s|`)--([a-z][a-z0-9-]*)"));
        QStringList unknown;
        for (const QString &line : readSource("README.md").split(QLatin1Char('\n'))) {
            const qsizetype command = line.indexOf(QLatin1String("orvane --"));
            if (command < 0)
                continue;
            // Up to the end of the command's code span.
            const qsizetype end = line.indexOf(QLatin1Char('`'), command);
            const QString used = line.mid(command, end < 0 ? -1 : end - command);
            for (const auto &match : flag.globalMatch(used))
                if (!flags.contains(match.captured(1)))
                    unknown << match.captured(0).trimmed();
        }
        const QString manual = readSource("resources/man/orvane.1").replace(QLatin1String("\\-"), QLatin1String("-"));
        QVERIFY(!manual.isEmpty());
        for (const auto &match : flag.globalMatch(manual))
            if (!flags.contains(match.captured(1)))
                unknown << match.captured(0).trimmed();
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral(", "))));
        // And the manual page names every one.
        for (const QString &name : flags)
            QVERIFY2(manual.contains(QStringLiteral("--") + name), qPrintable(name));
    }

    // "stored as "Key", 1 to 256" and "stored as "Key", 1 by default" say
    // what the option's declaration says.
    void storedOptionsAsDeclared()
    {
        const QString readme = readSource("README.md").simplified();
        static const QRegularExpression stated(
            QStringLiteral("stored as \"([^\"]+)\",? (\\d+) (?:to (\\d+)|by default)"));
        int checked = 0;
        for (const auto &match : stated.globalMatch(readme)) {
            const OptionDeclaration *option = findOption(match.captured(1).toLatin1().constData());
            if (!option)
                continue;
            ++checked;
            if (match.captured(3).isEmpty()) {
                QCOMPARE(match.captured(2).toInt(), option->useDefault);
            } else {
                QCOMPARE(match.captured(2).toInt(), option->minimum);
                QCOMPARE(match.captured(3).toInt(), option->maximum);
            }
        }
        QVERIFY(checked > 0);
    }
};

QTEST_GUILESS_MAIN(DocsTest)
#include "docs_test.moc"
