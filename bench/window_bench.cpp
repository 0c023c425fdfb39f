// Orvane's tools in the lab's client (bench/run-lab-bench.sh), through the
// real window on the offscreen platform, beside the system's own tools.
//
//   window_bench [RUNS] [CSV]   (RUNS default 3, sweeps and traces 3 x RUNS;
//                                CSV default bench-results.csv)
//
// Every figure is min / median / max after one warm-up run. Orvane's span
// runs from the press of the page's button to the button coming back,
// in-process, with the event loop running. The other tools are timed as whole
// processes; their start-up alone (a --version or -V run) is shown beside
// them, so the two can be compared either way.

#include "ipaddressfield.h"
#include "lab.h"
#include "windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double min, median, max;
};

Figures measure(int runs, const std::function<void()> &work)
{
    work(); // warm-up: resolver caches, ARP, the window's first paint
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

// The table on standard output and the same rows in a CSV file.
class Table {
public:
    explicit Table(const QString &csvPath) : csv_(csvPath)
    {
        if (csv_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            csv_.write("case,side,method,min_ms,median_ms,max_ms\n");
    }
    void section(const QString &title) { std::printf("\n%s\n", qPrintable(title)); }
    void row(const QString &testCase, const QString &side, const QString &method, const Figures &figures,
             double divisor = 1)
    {
        std::printf("  %-46s min %9.1f  median %9.1f  max %9.1f ms   [%s]\n", qPrintable(side), figures.min / divisor,
                    figures.median / divisor, figures.max / divisor, qPrintable(method));
        csv_.write(QStringLiteral("\"%1\",\"%2\",\"%3\",%4,%5,%6\n")
                       .arg(testCase, side, method)
                       .arg(figures.min / divisor, 0, 'f', 1)
                       .arg(figures.median / divisor, 0, 'f', 1)
                       .arg(figures.max / divisor, 0, 'f', 1)
                       .toUtf8());
    }
    void note(const QString &text) { std::printf("  %s\n", qPrintable(text)); }

private:
    QFile csv_;
};

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(600000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::function<void()> command(const QString &program, const QStringList &arguments)
{
    return [=] { run(program, arguments); };
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!insideLabClient()) {
        std::fprintf(stderr, "run me inside the lab: bench/run-lab-bench.sh\n");
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Table table(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("bench-results.csv"));
    const QString server = QString::fromLatin1(lab::kServer);
    const QString silent = QString::fromLatin1(lab::kSilentServer);
    const auto external = [&](const QString &testCase, const QString &program, const QStringList &arguments,
                              const QStringList &startUp, int times) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return;
        table.row(testCase, program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')), QStringLiteral("process"),
                  measure(times, command(program, arguments)));
        table.row(testCase, program + QStringLiteral(" start-up"), QStringLiteral("process"),
                  measure(times, command(program, startUp)));
    };

    WindowDriver driver;
    table.section(QStringLiteral("Start-up: the main window built and shown (in-process, after Qt is up)"));
    table.row(QStringLiteral("start-up"), QStringLiteral("Orvane window"), QStringLiteral("construct to exposed"),
              measure(runs, [&] {
                  driver.open();
                  driver.close();
              }));
    if (!driver.open())
        return 1;
    table.note(QStringLiteral("resident memory with the window open: %1 kB").arg(residentKilobytes()));
    OptionValues &options = driver.window().state().options;
    options.pingTrace.pingTimeout = 1;

    for (int echoes : {5, 50}) {
        const QString testCase = QStringLiteral("ping %1").arg(echoes);
        table.section(QStringLiteral("Ping: %1 echoes to %2, back to back").arg(echoes).arg(server));
        options.pingTrace.packetsToSend = echoes;
        table.row(testCase, QStringLiteral("Orvane Ping"), QStringLiteral("Start to button back"), measure(runs, [&] {
                      driver.runToEnd(PagePing, server);
                      driver.window().ClearAllPages();
                  }));
        external(testCase, QStringLiteral("ping"),
                 {QStringLiteral("-q"), QStringLiteral("-c"), QString::number(echoes), QStringLiteral("-i"),
                  QStringLiteral("0.002"), server},
                 {QStringLiteral("-V")}, runs);
    }

    const auto traceCase = [&](const QString &testCase, const QString &host, int hops, int atOnce,
                               const QList<QStringList> &others) {
        options.pingTrace.numberOfHops = hops;
        options.pingTrace.traceParallel = atOnce;
        int lines = 0;
        table.row(testCase, QStringLiteral("Orvane Trace, %1 probe(s) at once").arg(atOnce),
                  QStringLiteral("Start to button back"), measure(runs * 3, [&] {
                      QTreeWidgetItem *top = driver.runToEnd(PageTrace, host);
                      lines = top ? top->childCount() : 0;
                      driver.window().ClearAllPages();
                  }));
        table.note(QStringLiteral("hop lines: %1").arg(lines));
        for (const QStringList &arguments : others)
            external(testCase, QStringLiteral("traceroute"), arguments + QStringList{host}, {QStringLiteral("-V")},
                     runs * 3);
    };
    table.section(QStringLiteral("Trace: to %1, three hops away").arg(server));
    traceCase(QStringLiteral("trace server"), server, 30, 1,
              {{QStringLiteral("-I")}, {QStringLiteral("-I"), QStringLiteral("-N1"), QStringLiteral("-q1")}});
    table.section(QStringLiteral("Trace: to the silent %1, 4 hops, timeout 1 s").arg(silent));
    traceCase(QStringLiteral("trace silent 4"), silent, 4, 1,
              {{QStringLiteral("-I"), QStringLiteral("-w1"), QStringLiteral("-m4")},
               {QStringLiteral("-I"), QStringLiteral("-w1"), QStringLiteral("-m4"), QStringLiteral("-N1"),
                QStringLiteral("-q1")}});
    table.section(QStringLiteral("Trace: to the silent %1, 20 hops, timeout 1 s").arg(silent));
    traceCase(QStringLiteral("trace silent 20"), silent, 20, 16,
              {{QStringLiteral("-I"), QStringLiteral("-w1"), QStringLiteral("-m20")}});

    // Lookup asks for IPv4 addresses only, as getent ahostsv4 does.
    const auto lookupCase = [&](const QString &testCase, const QString &query, const QString &answer,
                                const QStringList &getent) {
        QString shown;
        table.row(testCase, QStringLiteral("Orvane Lookup"), QStringLiteral("Start to button back"),
                  measure(runs * 3, [&] {
                      QTreeWidgetItem *top = driver.runToEnd(PageLookup, query);
                      shown = top ? childTexts(top).join(QLatin1Char(' ')) : QString();
                      driver.window().ClearAllPages();
                  }));
        const QString theirs = run(QStringLiteral("getent"), getent);
        table.note(QStringLiteral("answers: Orvane %1, getent %2")
                       .arg(shown.contains(answer) ? QStringLiteral("right") : QStringLiteral("WRONG"),
                            theirs.contains(answer) ? QStringLiteral("right") : QStringLiteral("WRONG")));
        external(testCase, QStringLiteral("getent"), getent, {QStringLiteral("--version")}, runs * 3);
    };
    table.section(QStringLiteral("Lookup: forward, A records only"));
    lookupCase(QStringLiteral("lookup forward"), QString::fromLatin1(lab::kServerName), server,
               {QStringLiteral("ahostsv4"), QString::fromLatin1(lab::kServerName)});
    table.section(QStringLiteral("Lookup: reverse"));
    lookupCase(QStringLiteral("lookup reverse"), server, QString::fromLatin1(lab::kServerName),
               {QStringLiteral("hosts"), server});

    table.section(QStringLiteral("Scanner: 198.18.3.1 up to .255, status checks, timeout 1 s, retries 0"));
    options.scanner.enabled = true;
    options.scanner.ascending = true;
    options.scanner.timeout = 1;
    options.scanner.retries = 0;
    options.scanner.parallel = 255;
    QStringList alive;
    table.row(QStringLiteral("scanner"), QStringLiteral("Orvane Scanner, 255 at once"),
              QStringLiteral("Start to button back"), measure(runs * 3, [&] {
                  driver.window().ClearAllPages();
                  driver.window().SelectPage(PageScanner);
                  driver.page(PageScanner).address->setText(QStringLiteral("198.18.3.1"));
                  QTest::mouseClick(driver.page(PageScanner).button, Qt::LeftButton);
                  driver.waitForEnd(PageScanner, 3600000);
                  alive.clear();
                  QTreeWidget *list = driver.page(PageScanner).tree;
                  for (int i = 0; i < list->topLevelItemCount(); ++i)
                      if (list->topLevelItem(i)->text(2) == QLatin1String("Host is alive"))
                          alive << list->topLevelItem(i)->text(1);
              }));
    table.note(QStringLiteral("alive: %1").arg(alive.join(QLatin1Char(' '))));
    external(QStringLiteral("scanner"), QStringLiteral("fping"),
             {QStringLiteral("-q"), QStringLiteral("-g"), QStringLiteral("198.18.3.1"), QStringLiteral("198.18.3.254"),
              QStringLiteral("-t"), QStringLiteral("1000"), QStringLiteral("-r"), QStringLiteral("0")},
             {QStringLiteral("-v")}, runs * 3);
    external(QStringLiteral("scanner"), QStringLiteral("nmap"),
             {QStringLiteral("-sn"), QStringLiteral("-n"), QStringLiteral("-PE"), QStringLiteral("198.18.3.1-254")},
             {QStringLiteral("--version")}, runs * 3);

    table.section(QStringLiteral("Services: the 14 default services on %1, per service").arg(server));
    options.services.services = defaultServices();
    table.row(QStringLiteral("services"), QStringLiteral("Orvane Services, per service"),
              QStringLiteral("Check to button back / 14"),
              measure(runs * 5,
                      [&] {
                          driver.runToEnd(PageServices, server);
                          driver.window().ClearAllPages();
                      }),
              14);
    driver.close();
    return 0;
}
