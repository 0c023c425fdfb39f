// Printing through the same routines the Print command uses, onto PDF files
// read back with poppler's tools.

#include "maindlg.h"
#include "pagetoolview.h"
#include "printing.h"
#include "windowdriver.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include "responseview.h"
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pagesOf(const QString &pdf)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString infoOf(const QString &pdf, const QString &field)
{
    for (const QString &line : run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

const LogLine *line(ResponseView *tree, const LogLine *parent, const QString &text, int image = ImageDetail)
{
    const LogLine *added = tree->log().insertLine(parent, text, image);
    tree->log().announcePending();
    return added;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

    WindowDriver driver;
    QTemporaryDir folder;
    std::unique_ptr<QPrinter> printer;
    QString pdf;

    // Prints a page of the window to a fresh PDF and returns its pages' texts.
    QStringList print(int page)
    {
        driver.window().printPage(page, *printer);
        return pagesOf(pdf);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("needs poppler's pdftotext and pdfinfo");
    }
    void init()
    {
        QVERIFY(driver.open());
        static int job = 0;
        pdf = folder.filePath(QStringLiteral("job%1.pdf").arg(++job));
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setOutputFileName(pdf);
    }
    void cleanup() { QVERIFY(driver.close()); }

    void longAnswerOverThreePages()
    {
        // Two pages and a bit, whatever the printer's page holds.
        driver.window().SelectPage(PageWhois);
        const int lines = 2 * linesPerPrintedPage(driver.page(PageWhois).text, *printer) + 10;
        QVERIFY(lines > 40);
        QString answer = QStringLiteral("Trying Whois for example.test...\r\n");
        for (int i = 1; i < lines; ++i)
            answer += QStringLiteral("Line %1 of the answer\r\n").arg(i);
        appendTranscript(driver.window().state().tools[PageWhois].responseText, driver.page(PageWhois).text, answer);
        const QStringList pages = print(PageWhois);
        QCOMPARE(pages.size(), 3);
        for (int page = 0; page < 3; ++page) {
            QVERIFY(pages[page].contains(QLatin1String("Whois Summary")));
            QVERIFY2(pages[page].contains(QStringLiteral("Page %1 of 3").arg(page + 1)), qPrintable(pages[page]));
        }
        QVERIFY(pages[0].contains(QLatin1String("Trying Whois for example.test...")));
        QVERIFY(pages[2].contains(QStringLiteral("Line %1 of the answer").arg(lines - 1)));
        QCOMPARE(infoOf(pdf, QStringLiteral("Title")), QStringLiteral("Finger"));
        const QString today = QLocale::system().toString(QDate::currentDate(), QStringLiteral("dd-MMMM-yyyy"));
        QVERIFY(pages[1].contains(today));
    }

    // A long job shows its progress and stops when cancelled: no more pages
    // after that, and the window lives on.
    void longJobShowsProgressAndCancels()
    {
        driver.window().SelectPage(PageWhois);
        const int perPage = linesPerPrintedPage(driver.page(PageWhois).text, *printer);
        const int pages = 5000;
        QString answer;
        for (int i = 0; i < perPage * pages; ++i)
            answer += QStringLiteral("ab\r\n");
        appendTranscript(driver.window().state().tools[PageWhois].responseText, driver.page(PageWhois).text, answer);
        QString label;
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, this, [&] {
            for (QProgressDialog *progress : driver.window().findChildren<QProgressDialog *>())
                if (progress->isVisible()) {
                    label = progress->labelText();
                    progress->cancel();
                }
        });
        cancel.start(50);
        const QStringList printed = print(PageWhois);
        cancel.stop();
        QVERIFY2(label.startsWith(QStringLiteral("Printing page ")) && label.contains(QStringLiteral(" of 500")),
                 qPrintable(label));
        QVERIFY2(printed.size() < pages, qPrintable(QString::number(printed.size())));
    }

    void carriageReturnsAreNotPrintedAndEmptyLinesStay()
    {
        driver.window().SelectPage(PageFinger);
        appendTranscript(driver.window().state().tools[PageFinger].responseText, driver.page(PageFinger).text,
                         QStringLiteral("first\r\n\r\nthird\r\n"));
        const QStringList pages = print(PageFinger);
        QCOMPARE(pages.size(), 1);
        QVERIFY(!pages[0].contains(QLatin1Char('\r')));
        QVERIFY2(pages[0].contains(QRegularExpression(QStringLiteral("first *\\n *\\n *third"))), qPrintable(pages[0]));
    }

    void treePrintsWhatIsShown()
    {
        ResponseView *tree = driver.page(PagePing).tree;
        const LogLine *open = line(tree, nullptr, QStringLiteral("alpha.test"), ImageComputer);
        line(tree, open, QStringLiteral("Reply from alpha"));
        QVERIFY(tree->isOpen(open));
        const LogLine *closed = line(tree, nullptr, QStringLiteral("gamma.test"), ImageComputer);
        line(tree, closed, QStringLiteral("Hidden detail"));
        tree->collapse(tree->indexOfLine(closed)); // runs open with their first line; the user closed this one
        const QStringList pages = print(PagePing);
        QCOMPARE(pages.size(), 1);
        for (const char *shown : {"Ping Summary", "Page 1 of 1", "alpha.test", "Reply from alpha", "gamma.test"})
            QVERIFY2(pages[0].contains(QLatin1String(shown)), shown);
        QVERIFY(!pages[0].contains(QLatin1String("Hidden detail")));
        QCOMPARE(infoOf(pdf, QStringLiteral("Title")), QStringLiteral("Tree"));
    }

    void fullPagesAddNoEmptyPage_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("pages");
        QTest::newRow("exactly two pages") << 0 << 2;
        QTest::newRow("one row more") << 1 << 3;
    }
    void fullPagesAddNoEmptyPage()
    {
        QFETCH(int, extra);
        QFETCH(int, pages);
        ResponseView *tree = driver.page(PageTrace).tree;
        line(tree, nullptr, QStringLiteral("row 1"), ImageComputer);
        const int perPage = rowsPerPrintedPage(tree, *printer, false);
        QVERIFY(perPage >= 13);
        for (int row = 2; row <= 2 * perPage + extra; ++row)
            line(tree, nullptr, QStringLiteral("row %1").arg(row), ImageComputer);
        const QStringList printed = print(PageTrace);
        QCOMPARE(printed.size(), pages);
        QVERIFY(printed.last().contains(QStringLiteral("row %1").arg(2 * perPage + extra)));
        QVERIFY(printed.last().contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    void scannerListWithItsColumns()
    {
        ResponseView *list = driver.page(PageScanner).tree;
        const LogLine *row = line(list, nullptr, QStringLiteral("srv.lab.test"), ImageComputer);
        list->log().setText(row, 1, QStringLiteral("198.18.3.2"));
        list->log().setText(row, 2, QStringLiteral("Host is alive"));
        const QStringList pages = print(PageScanner);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].contains(QRegularExpression(QStringLiteral("Name +Address +Status"))), qPrintable(pages[0]));
        QVERIFY(
            pages[0].contains(QRegularExpression(QStringLiteral("srv\\.lab\\.test +198\\.18\\.3\\.2 +Host is alive"))));
        QCOMPARE(infoOf(pdf, QStringLiteral("Title")), QStringLiteral("List"));
    }

    void theViewStaysAsItWas()
    {
        driver.window().SelectPage(PageLookup);
        ResponseView *tree = driver.page(PageLookup).tree;
        for (int row = 0; row < 200; ++row)
            line(tree, nullptr, QStringLiteral("row %1").arg(row), ImageComputer);
        tree->scrollTo(tree->indexOfLine(tree->log().run(120)), QAbstractItemView::PositionAtTop);
        const LogLine *top = tree->lineAt(QPoint(2, 2));
        print(PageLookup);
        QCOMPARE(tree->lineAt(QPoint(2, 2)), top);
        QCOMPARE(tree->log().runCount(), 200);
    }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
