// Save As: every kind of tab in the three formats, read back with a CSV
// reader and a JSON parser and matched against the lines' records; and a
// save that cannot be made leaves no file.
#include "csvreader.h"
#include "ipaddressfield.h"
#include "maindlg.h"
#include "messagecatcher.h"
#include "privatenet.h"
#include "pagefiles.h"
#include "windowdriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include "responseview.h"
#include "scanrow.h"
#include "ipaddressfield.h"
#include "scannertab.h"

#include <QtTest>

#include <sys/mount.h>

namespace {

// Every line of a view, depth first, as the files list them.
QList<const LogLine *> allLines(ResponseView *view)
{
    QList<const LogLine *> lines;
    const std::function<void(const LogLine *)> walk = [&](const LogLine *item) {
        lines << item;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < view->log().runCount(); ++i)
        walk(view->log().run(i));
    return lines;
}

int scanRows(const QList<const LogLine *> &lines)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [](const LogLine *line) { return line->record().kind == LineKind::ScanRow; }));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

    WindowDriver driver;
    QTemporaryDir folder;

    // Each kind of tab with some output: a Ping, a Scanner sweep, a Whois transcript.
    void fill()
    {
        driver.window().state().options.pingTrace.packetsToSend = 2;
        QVERIFY(driver.runToEnd(PagePing, QStringLiteral("127.0.0.1")));
        driver.window().state().options.scanner.parallel = 1;
        driver.window().SelectPage(PageScanner);
        driver.tab<ScannerTab>(PageScanner).address()->setText(QStringLiteral("127.0.0.254"));
        QTest::mouseClick(driver.page(PageScanner).button, Qt::LeftButton);
        QVERIFY(driver.waitForEnd(PageScanner));
        appendTranscript(driver.window().state().tools[PageWhois].responseText, driver.page(PageWhois).text,
                         QStringLiteral("Trying Whois for a, b...\r\nLine \"one\", with commas\r\n\r\n"));
    }

private slots:
    void init()
    {
        REQUIRE_PRIVATE_NETWORK();
        QVERIFY(driver.open());
        fill();
    }
    void cleanup() { QVERIFY(driver.close()); }

    void everyTabInEveryFormat_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("extension");
        for (int page : {int(PagePing), int(PageScanner), int(PageWhois)})
            for (const char *extension : {"txt", "csv", "json"})
                QTest::addRow("%s, %s", toolEntry(page).tabText, extension) << page << QString::fromLatin1(extension);
    }
    void everyTabInEveryFormat()
    {
        QFETCH(int, page);
        QFETCH(QString, extension);
        const QString path = folder.filePath(QStringLiteral("out.") + extension);
        QVERIFY(driver.window().savePage(page, path, ExportFormat::Text));
        const QString saved = QString::fromUtf8(readFile(path));
        ResponseView *view = driver.page(page).tree;
        const QString transcript = QString(driver.window().state().tools[page].responseText).remove(QLatin1Char('\r'));

        if (extension == QLatin1String("txt")) {
            // As shown: a tree's lines indented two blanks a level, a list's
            // columns separated by tabs (a note across the list, such as the
            // count of hosts answering, without trailing ones).
            QString shown;
            for (const LogLine *line : view ? allLines(view) : QList<const LogLine *>()) {
                QStringList columns{line->text(0), line->text(1), line->text(2)};
                while (page == PageScanner && columns.size() > 1 && columns.last().isEmpty())
                    columns.removeLast();
                const QString own = page == PageScanner ? columns.join(QLatin1Char('\t'))
                                                        : QString(2 * line->depth(), QLatin1Char(' ')) + line->text(0);
                shown += own + QLatin1Char('\n');
            }
            QCOMPARE(saved, view ? shown : transcript);
        } else if (extension == QLatin1String("csv")) {
            const QList<QStringList> rows = parseCsv(saved);
            if (!view) {
                QCOMPARE(rows.size(), 1 + transcript.count(QLatin1Char('\n')));
                QCOMPARE(rows[2], (QStringList{"2", "Line \"one\", with commas"}));
                return;
            }
            const QList<const LogLine *> lines = allLines(view);
            if (page == PageScanner) { // one row per address, a count line left out
                QCOMPARE(rows.size(), 1 + scanRows(lines));
                QCOMPARE(rows[0],
                         (QStringList{"address", "name", "status", "rtt_ms", "mac", "vendor", "found_by", "change"}));
                QCOMPARE(rows[1][0], QStringLiteral("127.0.0.254"));
                QCOMPARE(rows[1][2], scanStatusText(ScanStatus(lines[0]->record().status)));
                return;
            }
            QCOMPARE(rows.size(), 1 + lines.size());
            QCOMPARE(rows[0].mid(0, 7), (QStringList{"run", "depth", "text", "kind", "name", "address", "rtt_us"}));
            for (int i = 0; i < lines.size(); ++i) {
                const LineRecord record = lines[i]->record();
                QCOMPARE(rows[i + 1].size(), 10);
                QCOMPARE(rows[i + 1][5], record.address.toString());
                QCOMPARE(rows[i + 1][6], record.roundTripUs ? QString::number(*record.roundTripUs) : QString());
            }
        } else {
            const QJsonObject root = QJsonDocument::fromJson(saved.toUtf8()).object();
            if (!view) {
                QCOMPARE(root.value(QStringLiteral("lines")).toArray().size(), transcript.count(QLatin1Char('\n')));
                return;
            }
            if (page == PageScanner) {
                const QJsonArray hosts = root.value(QStringLiteral("hosts")).toArray();
                QCOMPARE(hosts.size(), scanRows(allLines(view)));
                QCOMPARE(hosts[0].toObject().value(QStringLiteral("address")).toString(),
                         QStringLiteral("127.0.0.254"));
                return;
            }
            const QJsonArray runs = root.value(QStringLiteral("runs")).toArray();
            QCOMPARE(runs.size(), view->log().runCount());
            int lineCount = runs.size();
            for (const QJsonValue &run : runs)
                lineCount += run.toObject().value(QStringLiteral("lines")).toArray().size();
            QCOMPARE(lineCount, allLines(view).size());
            if (page == PagePing) {
                const QJsonObject reply = runs[0].toObject().value(QStringLiteral("lines")).toArray()[0].toObject();
                const QJsonObject record = reply.value(QStringLiteral("record")).toObject();
                QCOMPARE(record.value(QStringLiteral("kind")).toString(), QStringLiteral("reply"));
                QCOMPARE(record.value(QStringLiteral("address")).toString(), QStringLiteral("127.0.0.1"));
                QVERIFY(record.contains(QStringLiteral("rtt_us")));
            }
        }
    }

    // A save during a run holds every line the tool has given so far, also
    // those still waiting to join the view.
    void saveDuringRunHoldsEveryLine()
    {
        QSet<const LogLine *> landed;
        connect(&driver.window().results(), &ResultFeed::recordLanded, this, [&landed](int page, const LogLine *line) {
            if (page == PagePing)
                landed.insert(line);
        });
        driver.window().state().options.pingTrace.packetsToSend = 50;
        driver.start(PagePing, QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(landed.size() >= 20);
        const QString path = folder.filePath(QStringLiteral("during.csv"));
        QVERIFY(driver.window().savePage(PagePing, path, ExportFormat::Csv));
        const qsizetype expected = landed.size();
        QVERIFY(driver.waitForEnd(PagePing));
        const QList<QStringList> rows = parseCsv(QString::fromUtf8(readFile(path)));
        const QString lastRun = rows.last().first();
        qsizetype ofThisRun = 0;
        for (const QStringList &row : rows)
            ofThisRun += row.first() == lastRun;
        QCOMPARE(ofThisRun, expected);
    }

    // A full disk is said in the system's words, and nothing is left behind.
    void fullDiskSaysSo()
    {
        const QString small = folder.filePath(QStringLiteral("small"));
        QDir().mkpath(small);
        QVERIFY(mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=4k") == 0);
        for (int i = 0; i < 2000; ++i)
            driver.page(PagePing).tree->log().insertLine(nullptr, QStringLiteral("a line that fills the disk"), 0);
        MessageCatcher catcher;
        QVERIFY(!driver.window().savePage(PagePing, small + QStringLiteral("/out.txt"), ExportFormat::Text));
        const QStringList left = QDir(small).entryList(QDir::Files | QDir::Hidden);
        umount2(QFile::encodeName(small).constData(), MNT_DETACH);
        QCOMPARE(catcher.texts.size(), 1);
        QVERIFY2(catcher.texts.first().contains(QStringLiteral("No space left on device")),
                 qPrintable(catcher.texts.first()));
        QVERIFY(left.isEmpty());
    }

    // The question before replacing names what would be replaced: for a
    // link, the file it points to.
    void replaceQuestionNamesTheFile()
    {
        const QString target = folder.filePath(QStringLiteral("kept.txt"));
        const QString link = folder.filePath(QStringLiteral("link.txt"));
        QFile(target).open(QIODevice::WriteOnly);
        QVERIFY(QFile::link(target, link));
        QCOMPARE(replaceQuestion(folder.filePath(QStringLiteral("new.txt"))), QString());
        QCOMPARE(replaceQuestion(target), target + QStringLiteral(" already exists.\nDo you want to replace it?"));
        QCOMPARE(replaceQuestion(link),
                 link + QStringLiteral(" is a link to ") + target + QStringLiteral(".\nDo you want to replace ")
                     + target + QLatin1Char('?'));
    }

    // A folder that takes no file: the message names it and why; nothing is left.
    void saveThatCannotBeMadeLeavesNoFile()
    {
        const QString readOnly = folder.filePath(QStringLiteral("readonly"));
        QDir().mkpath(readOnly);
        QVERIFY(mount("tmpfs", QFile::encodeName(readOnly).constData(), "tmpfs", MS_RDONLY, "size=16k") == 0);
        MessageCatcher catcher;
        QVERIFY(!driver.window().savePage(PagePing, readOnly + QStringLiteral("/out.csv"), ExportFormat::Text));
        umount2(QFile::encodeName(readOnly).constData(), MNT_DETACH);
        QCOMPARE(catcher.texts.size(), 1);
        QVERIFY2(catcher.texts.first().contains(QStringLiteral("Unable to save ") + readOnly),
                 qPrintable(catcher.texts.first()));
        QVERIFY(QDir(readOnly).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

ORVANE_NETWORK_TEST_MAIN(ExportTest)
#include "export_test.moc"
