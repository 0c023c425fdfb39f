// Orvane's tools in the lab's client (bench/run-lab-bench.sh), through the
// real window on the offscreen platform, beside the system's own tools.
//
//   window_bench [RUNS] [CSV] [CASE...]   (RUNS default 3, traces and
//                                          lookups 3 x RUNS; CSV default
//                                          bench-results.csv; every case
//                                          when none is named)
//
// Every figure is min / median / max after one warm-up run. Orvane's span
// runs from the press of the page's button to the button coming back,
// in-process, waiting in a real event loop as the program does. The other
// tools are timed as whole processes; their start-up alone (a --version or
// -V run) is shown beside them, so the two can be compared either way.

#include "labbench.h"
#include "ipaddressfield.h"
#include "lab.h"
#include "lookuptab.h"
#include "pagetoolview.h"
#include "responseview.h"
#include "scannertab.h"
#include "scannertool.h"
#include "windowbridge.h"
#include "windowdriver.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>
#include <functional>
#include <map>
#include <thread>

namespace {

void startUp(Bench &bench)
{
    bench.table.section(QStringLiteral("Start-up: the main window built and shown (in-process, after Qt is up)"));
    bench.driver.close();
    bench.table.row(QStringLiteral("start-up"), QStringLiteral("Orvane window"), QStringLiteral("construct to exposed"),
                    measure(bench.runs, [&] {
                        bench.driver.open();
                        bench.driver.close();
                    }));
    bench.driver.open();
    bench.options().pingTrace.pingTimeout = 1;
    bench.table.note(QStringLiteral("resident memory with the window open: %1 kB").arg(residentKilobytes()));
}

void ping(Bench &bench, const QString &testCase, const char *server, int echoes, bool v6)
{
    bench.table.section(
        QStringLiteral("Ping: %1 echoes to %2, each after the last one's answer").arg(echoes).arg(server));
    bench.options().pingTrace.packetsToSend = echoes;
    bench.table.row(testCase, QStringLiteral("Orvane Ping"), QStringLiteral("Start to button back"),
                    bench.orvaneRun(PagePing, QString::fromLatin1(server), bench.runs));
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-c"), QString::number(echoes),
                          QString::fromLatin1(server)};
    if (v6)
        arguments.prepend(QStringLiteral("-6"));
    bench.external(testCase, QStringLiteral("ping"), arguments, {QStringLiteral("-V")}, bench.runs);
}

void traceCase(Bench &bench, const QString &testCase, const QString &host, int hops, int atOnce,
               const QList<QStringList> &others)
{
    bench.options().pingTrace.numberOfHops = hops;
    bench.options().pingTrace.traceParallel = atOnce;
    int lines = 0;
    bench.table.row(testCase, QStringLiteral("Orvane Trace, %1 probe(s) at once").arg(atOnce),
                    QStringLiteral("Start to button back"), measure(bench.runs * 3, [&] {
                        const LogLine *top = bench.driver.runToEnd(PageTrace, host);
                        lines = top ? top->childCount() : 0;
                        bench.driver.window().ClearAllPages();
                    }));
    bench.table.note(QStringLiteral("hop lines: %1").arg(lines));
    for (const QStringList &arguments : others)
        bench.external(testCase, QStringLiteral("traceroute"), arguments + QStringList{host}, {QStringLiteral("-V")},
                       bench.runs * 3);
}

void traceServer(Bench &bench, const QString &testCase, const char *server, bool v6)
{
    bench.table.section(QStringLiteral("Trace: to %1, three hops away").arg(server));
    const QStringList family = v6 ? QStringList{QStringLiteral("-6")} : QStringList{};
    traceCase(bench, testCase, QString::fromLatin1(server), 30, 1,
              {family + QStringList{QStringLiteral("-I"), QStringLiteral("-N1"), QStringLiteral("-q1")},
               family + QStringList{QStringLiteral("-I")}});
    // A new install's width: sixteen probes at once, beside traceroute's own sixteen.
    traceCase(bench, testCase, QString::fromLatin1(server), 30, 16,
              {family + QStringList{QStringLiteral("-I"), QStringLiteral("-N16")}});
}

void lookupCase(Bench &bench, const QString &testCase, const QString &query, const QString &answer,
                const QStringList &getent)
{
    QString shown;
    bench.table.row(testCase, QStringLiteral("Orvane Lookup"), QStringLiteral("Start to button back"),
                    measure(bench.runs * 3, [&] {
                        const LogLine *top = bench.driver.runToEnd(PageLookup, query);
                        shown = top ? childTexts(top).join(QLatin1Char(' ')) : QString();
                        bench.driver.window().ClearAllPages();
                    }));
    const QString theirs = runProcess(QStringLiteral("getent"), getent);
    bench.table.note(QStringLiteral("answers: Orvane %1, getent %2")
                         .arg(shown.contains(answer) ? QStringLiteral("right") : QStringLiteral("WRONG"),
                              theirs.contains(answer) ? QStringLiteral("right") : QStringLiteral("WRONG")));
    bench.external(testCase, QStringLiteral("getent"), getent, {QStringLiteral("--version")}, bench.runs * 3);
}

// One record from a chosen server: Orvane's Lookup (type A, the server in
// its field) from Start to the button back, against kdig's whole run.
void lookupFromAServer(Bench &bench)
{
    const QString knot = QString::fromLatin1(lab::kKnot);
    bench.table.section(QStringLiteral("Lookup: www.knot.test A from Knot DNS at %1").arg(knot));
    const LookupTab &page = bench.driver.tab<LookupTab>(PageLookup);
    page.recordType()->setCurrentIndex(page.recordType()->findText(QStringLiteral("A")));
    page.dnsServer()->setText(knot);
    QString shown;
    bench.table.row(QStringLiteral("lookup-server"), QStringLiteral("Orvane Lookup, type A, server given"),
                    QStringLiteral("Start to button back"), measure(bench.runs * 5, [&] {
                        const LogLine *top = bench.driver.runToEnd(PageLookup, QStringLiteral("www.knot.test"));
                        shown = top ? childTexts(top).join(QLatin1Char(' ')) : QString();
                        bench.driver.window().ClearAllPages();
                    }));
    bench.table.note(
        QStringLiteral("answer: %1")
            .arg(shown.contains(QLatin1String("A  198.18.3.2")) ? QStringLiteral("right") : QStringLiteral("WRONG")));
    page.recordType()->setCurrentIndex(0);
    page.dnsServer()->clear();
    bench.external(
        QStringLiteral("lookup-server"), QStringLiteral("kdig"),
        {QLatin1Char('@') + knot, QStringLiteral("www.knot.test"), QStringLiteral("A"), QStringLiteral("+dnssec")},
        {QStringLiteral("--version")}, bench.runs * 5);
}

// The clock offset to chronyd in the lab as Orvane's NTP reads it, beside
// chronyd's own reading of the same server (-Q: measured, never set).
void ntpOffset(Bench &bench)
{
    const QString server = QString::fromLatin1(lab::kServer);
    bench.table.section(QStringLiteral("Time over NTP: the offset to chronyd at %1, in ms").arg(server));
    const QString orvane = QCoreApplication::applicationDirPath() + QStringLiteral("/orvane");
    const QRegularExpression ours(QStringLiteral("Offset: ([-+0-9.]+) ms"));
    const QRegularExpression theirs(QStringLiteral("System clock wrong by ([-0-9.]+) seconds"));
    std::vector<double> orvaneOffsets, chronydOffsets;
    for (int run = 0; run < bench.runs; ++run) {
        const QString report = runProcess(orvane,
                                          {QStringLiteral("--report"), QStringLiteral("time"), server,
                                           QStringLiteral("--protocol"), QStringLiteral("ntp")});
        if (const auto match = ours.match(report); match.hasMatch())
            orvaneOffsets.push_back(match.captured(1).toDouble());
        const QString chrony = runProcess(QStringLiteral("chronyd"),
                                          {QStringLiteral("-Q"), QStringLiteral("-f"), QStringLiteral("/dev/null"),
                                           QStringLiteral("server %1 iburst maxsamples 4").arg(server)});
        if (const auto match = theirs.match(chrony); match.hasMatch())
            chronydOffsets.push_back(match.captured(1).toDouble() * 1000);
    }
    bench.table.row(QStringLiteral("ntp-offset"), QStringLiteral("orvane --report time --protocol ntp"),
                    QStringLiteral("offset"), spread(orvaneOffsets));
    bench.table.row(QStringLiteral("ntp-offset"), QStringLiteral("chronyd -Q"), QStringLiteral("offset"),
                    spread(chronydOffsets));
    const Figures mine = spread(orvaneOffsets), chronyds = spread(chronydOffsets);
    bench.table.note(QStringLiteral("medians in microseconds: Orvane %1, chronyd %2; apart by %3 (goal: within 1000)")
                         .arg(mine.median * 1000, 0, 'f', 1)
                         .arg(chronyds.median * 1000, 0, 'f', 1)
                         .arg(std::abs(mine.median - chronyds.median) * 1000, 0, 'f', 1));
}

// Lines a worker inserts through the window's real path (a request to the
// window thread per line, waited for every 256), into a Ping tab already
// showing `shown` lines.
double insertRate(Bench &bench, int shown, int count)
{
    CMainDlg &window = bench.driver.window();
    window.ClearAllPages();
    window.SelectPage(PagePing);
    auto bridge = std::make_shared<WindowBridge>(&window);
    PageToolView view(bridge, std::make_shared<MainState>(), PagePing, window.pageControls(PagePing));
    const auto fill = [&](int lines) {
        QEventLoop loop;
        std::thread worker([&] {
            LineRecord record;
            record.kind = LineKind::Reply;
            record.roundTripUs = 100;
            const LineId top = view.insertLine({0, QStringLiteral("Pinging srv.lab.test..."), ImageComputer, {}});
            for (int i = 0; i < lines; ++i)
                view.insertLine({top, QStringLiteral("Reply from 198.18.3.2: Host is alive"), ImageSuccess, record});
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
    };
    if (shown > 0)
        fill(shown);
    QElapsedTimer timer;
    timer.start();
    fill(count);
    const double rate = count / (timer.nsecsElapsed() / 1e9);
    bridge->detach();
    return rate;
}

void inserts(Bench &bench, const QString &testCase, int shown)
{
    bench.table.section(QStringLiteral("Inserts: 5000 lines into a Ping tab already showing %1").arg(shown));
    bench.table.row(testCase, QStringLiteral("Orvane Ping tab"), QStringLiteral("lines per second"),
                    measureValue(bench.runs, [&] { return insertRate(bench, shown, 5000); }), "lines/s");
    bench.driver.window().ClearAllPages();
}

// One sweep from start to the end of its /24 with status checks, timeout 1 s,
// no retries, at most at once (the highest is a new install's value), the TCP
// fallback on or off. A CPU measurement waits with a coarse recheck: a 1 ms
// timer would cost the harness more CPU than the sweep itself.
struct Sweep {
    QString start;
    bool tcpFallback = false;
    int atOnce = 255;
};

void sweep(Bench &bench, const Sweep &asked, QStringList *alive = nullptr, int recheckMs = 1)
{
    OptionValues &options = bench.options();
    options.scanner.enabled = true;
    options.scanner.ascending = true;
    options.scanner.timeout = 1;
    options.scanner.retries = 0;
    options.scanner.parallel = asked.atOnce;
    options.scanner.tcpFallback = asked.tcpFallback;
    options.scanner.tcpPorts = defaultScanPorts();
    CMainDlg &window = bench.driver.window();
    window.ClearAllPages();
    window.SelectPage(PageScanner);
    bench.driver.tab<ScannerTab>(PageScanner).address()->setText(asked.start);
    QTest::mouseClick(bench.driver.page(PageScanner).button, Qt::LeftButton);
    bench.driver.waitForEnd(PageScanner, 3600000, recheckMs);
    if (!alive)
        return;
    alive->clear();
    ResponseView *list = bench.driver.page(PageScanner).tree;
    for (int i = 0; i < list->log().runCount(); ++i)
        if (const auto row = list->log().run(i)->record(); row.kind == LineKind::ScanRow && isAnsweringRow(row))
            *alive << row.address.toString();
}

QStringList nmapSweep(const QString &net, const QString &probes)
{
    return {QStringLiteral("-sn"), QStringLiteral("-n"), probes, net + QStringLiteral(".1-255")};
}

// The sweep in Orvane and in nmap, wall time, in one run.
// nmapRuns: how often nmap runs; on a silent /24 one run takes it nearly a
// minute, so there it runs as often as the table's other rows, not thrice that.
void sweepAgainstNmap(Bench &bench, const QString &testCase, const QString &label, const Sweep &asked,
                      const QStringList &nmap, int nmapRuns)
{
    QStringList alive;
    bench.table.row(testCase, label, QStringLiteral("Start to button back"),
                    measure(bench.runs * 3, [&] { sweep(bench, asked, &alive); }));
    bench.table.note(QStringLiteral("answering: %1").arg(alive.size()));
    bench.external(testCase, QStringLiteral("nmap"), nmap, {QStringLiteral("--version")}, nmapRuns);
}

// The sweep's processor time in Orvane (every thread) and in nmap.
void sweepCpuAgainstNmap(Bench &bench, const QString &testCase, const Sweep &asked, const QStringList &nmap,
                         int nmapRuns)
{
    bench.table.row(testCase, QStringLiteral("Orvane Scanner"), QStringLiteral("CPU ms, all threads"),
                    measureCpu(bench.runs * 3, [&] { sweep(bench, asked, nullptr, 50); }));
    if (QStandardPaths::findExecutable(QStringLiteral("nmap")).isEmpty())
        return bench.table.note(QStringLiteral("nmap is not installed"));
    bench.table.row(testCase, QStringLiteral("nmap ") + nmap.join(QLatin1Char(' ')), QStringLiteral("CPU ms, process"),
                    measureCpu(nmapRuns, [&] { runProcess(QStringLiteral("nmap"), nmap); }));
}

void scanner(Bench &bench)
{
    bench.table.section(QStringLiteral("Scanner: 198.18.3.1 up to .255, echoes only, timeout 1 s, retries 0"));
    const Sweep asked{QStringLiteral("198.18.3.1")};
    sweepAgainstNmap(bench, QStringLiteral("scanner"), QStringLiteral("Orvane Scanner, 255 at once"), asked,
                     nmapSweep(QStringLiteral("198.18.3"), QStringLiteral("-PE")), bench.runs * 3);
    bench.external(QStringLiteral("scanner"), QStringLiteral("fping"),
                   {QStringLiteral("-q"), QStringLiteral("-g"), QStringLiteral("198.18.3.1"),
                    QStringLiteral("198.18.3.255"), QStringLiteral("-t"), QStringLiteral("1000"), QStringLiteral("-r"),
                    QStringLiteral("0")},
                   {QStringLiteral("-v")}, bench.runs * 3);
}

void scannerCpu(Bench &bench)
{
    bench.table.section(QStringLiteral("Scanner CPU: the same sweep, CPU time of the whole process"));
    sweepCpuAgainstNmap(bench, QStringLiteral("scanner-cpu"), {QStringLiteral("198.18.3.1")},
                        nmapSweep(QStringLiteral("198.18.3"), QStringLiteral("-PE")), bench.runs * 3);
}

// A /24 where nothing answers: one timeout is the floor.
void scannerSilent(Bench &bench)
{
    const QString net = QString::fromLatin1(lab::kSilentNet);
    bench.table.section(
        QStringLiteral("Scanner: %1.1 up to .255, nothing answers, timeout 1 s, retries 0, 255 at once (the highest, "
                       "a new install's value)")
            .arg(net));
    sweepAgainstNmap(bench, QStringLiteral("scanner-silent"), QStringLiteral("Orvane Scanner, echoes only"),
                     {net + QStringLiteral(".1")}, nmapSweep(net, QStringLiteral("-PE")), bench.runs);
    bench.table.row(QStringLiteral("scanner-silent"), QStringLiteral("Orvane Scanner, TCP ports too (a new install)"),
                    QStringLiteral("Start to button back"), measure(bench.runs * 3, [&] {
                        sweep(bench, {net + QStringLiteral(".1"), true});
                    }));
}

void scannerSilentCpu(Bench &bench)
{
    const QString net = QString::fromLatin1(lab::kSilentNet);
    bench.table.section(QStringLiteral("Scanner CPU: %1.1 up to .255, nothing answers, echoes only").arg(net));
    sweepCpuAgainstNmap(bench, QStringLiteral("scanner-silent-cpu"), {net + QStringLiteral(".1")},
                        nmapSweep(net, QStringLiteral("-PE")), bench.runs);
}

// A /24 of hosts that drop echoes: each is found by a refused connection.
void scannerTcp(Bench &bench)
{
    const QString net = QString::fromLatin1(lab::kNoPingNet);
    bench.table.section(
        QStringLiteral("Scanner: %1.1 up to .255, echoes dropped, TCP ports 22, 80, 443, 445, 3389, timeout 1 s")
            .arg(net));
    sweepAgainstNmap(bench, QStringLiteral("scanner-tcp"), QStringLiteral("Orvane Scanner, TCP ports tried"),
                     {net + QStringLiteral(".1"), true}, nmapSweep(net, QStringLiteral("-PS22,80,443,445,3389")),
                     bench.runs * 3);
}

void services(Bench &bench)
{
    bench.table.section(QStringLiteral("Services: the 14 default services on %1").arg(lab::kServer));
    bench.options().services.services = defaultServices();
    bench.table.row(QStringLiteral("services"), QStringLiteral("Orvane Services, 14 services"),
                    QStringLiteral("Check to button back"),
                    bench.orvaneRun(PageServices, QString::fromLatin1(lab::kServer), bench.runs * 5));
}

// The report mode's whole run as a process, against ping's whole run: the
// start-up to the first line is what a script waits for.
void reportStart(Bench &bench)
{
    bench.table.section(QStringLiteral("Report mode: one echo to loopback, the whole process"));
    const QString orvane = QCoreApplication::applicationDirPath() + QStringLiteral("/orvane");
    const QStringList arguments{QStringLiteral("--report"), QStringLiteral("ping"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("--cycles"), QStringLiteral("1")};
    bench.table.row(QStringLiteral("report-start"), QStringLiteral("orvane --report ping 127.0.0.1 --cycles 1"),
                    QStringLiteral("process"), measure(bench.runs * 3, [&] { runProcess(orvane, arguments); }));
    bench.external(QStringLiteral("report-start"), QStringLiteral("ping"),
                   {QStringLiteral("-c1"), QStringLiteral("127.0.0.1")}, {QStringLiteral("-V")}, bench.runs * 3);
    // The floor under any report: the report program started and ended
    // without a run (Qt Core's loading is most of it).
    bench.table.row(QStringLiteral("report-start"), QStringLiteral("orvane --help"), QStringLiteral("process"),
                    measure(bench.runs * 3, [&] { runProcess(orvane, {QStringLiteral("--help")}); }));
}

// A million lines in a page's run log: the memory they take, and Save As
// of them as CSV.
void millionLines(Bench &bench)
{
    bench.table.section(QStringLiteral("A million lines in the Ping tab"));
    CMainDlg &window = bench.driver.window();
    window.ClearAllPages();
    window.SelectPage(PagePing);
    RunLog &log = window.pageControls(PagePing).tree->log();
    const qint64 before = residentKilobytes();
    LineRecord record;
    record.kind = LineKind::Reply;
    record.roundTripUs = 100;
    record.address = IpAddress::parse(QStringLiteral("198.18.3.2")).value_or(IpAddress());
    for (int run = 0; run < 1000; ++run) {
        const LogLine *top = log.insertLine(nullptr, QStringLiteral("198.18.3.2"), ImageComputer);
        // Each line's own text, made as the tools make theirs.
        for (int line = 0; line < 999; ++line)
            log.insertLine(top, QStringLiteral("Reply from %1: Host is alive").arg(QStringLiteral("198.18.3.2")),
                           ImageSuccess, record);
        QCoreApplication::processEvents(); // the window keeps up while they arrive
    }
    log.announcePending();
    QCoreApplication::processEvents();
    bench.table.note(QStringLiteral("memory growth for %1 lines: %2 MB")
                         .arg(log.lineCount())
                         .arg((residentKilobytes() - before) / 1024.0, 0, 'f', 1));
    const QString path = QDir::temp().filePath(QStringLiteral("orvane-bench-million.csv"));
    bench.table.row(QStringLiteral("million-lines"), QStringLiteral("Orvane Save As CSV"), QStringLiteral("save"),
                    measure(bench.runs, [&] { window.savePage(PagePing, path, ExportFormat::Csv); }));
    QFile::remove(path);
    window.ClearAllPages();
}

const NamedCases &cases()
{
    const QString server = QString::fromLatin1(lab::kServer);
    const QString silent = QString::fromLatin1(lab::kSilentServer);
    static const NamedCases all = [&] {
        NamedCases named = {
            {QStringLiteral("start-up"), startUp},
            {QStringLiteral("ping-5"), [](Bench &b) { ping(b, QStringLiteral("ping-5"), lab::kServer, 5, false); }},
            {QStringLiteral("ping-50"), [](Bench &b) { ping(b, QStringLiteral("ping-50"), lab::kServer, 50, false); }},
            {QStringLiteral("ping-50-v6"),
             [](Bench &b) { ping(b, QStringLiteral("ping-50-v6"), lab::kServerV6, 50, true); }},
            {QStringLiteral("trace-3-hops"),
             [](Bench &b) { traceServer(b, QStringLiteral("trace-3-hops"), lab::kServer, false); }},
            {QStringLiteral("trace-3-hops-v6"),
             [](Bench &b) { traceServer(b, QStringLiteral("trace-3-hops-v6"), lab::kServerV6, true); }},
            {QStringLiteral("trace-silent-4"),
             [silent](Bench &b) {
                 b.table.section(QStringLiteral("Trace: to the silent %1, 4 hops, timeout 1 s").arg(silent));
                 traceCase(b, QStringLiteral("trace-silent-4"), silent, 4, 1,
                           {{QStringLiteral("-I"), QStringLiteral("-w1"), QStringLiteral("-m4"), QStringLiteral("-N1"),
                             QStringLiteral("-q1")}});
             }},
            {QStringLiteral("trace-silent-20"),
             [silent](Bench &b) {
                 b.table.section(
                     QStringLiteral("Trace: to the silent %1, 20 hops, 16 at once, timeout 1 s").arg(silent));
                 traceCase(b, QStringLiteral("trace-silent-20"), silent, 20, 16,
                           {{QStringLiteral("-I"), QStringLiteral("-w1"), QStringLiteral("-m20")}});
             }},
            // IPv4 only, as getent ahostsv4 asks.
            {QStringLiteral("lookup-forward"),
             [server](Bench &b) {
                 b.table.section(QStringLiteral("Lookup: forward, A records only (Addresses: IPv4 only)"));
                 b.options().pingTrace.addressFamily = 4;
                 lookupCase(b, QStringLiteral("lookup-forward"), QString::fromLatin1(lab::kServerName), server,
                            {QStringLiteral("ahostsv4"), QString::fromLatin1(lab::kServerName)});
                 b.options().pingTrace.addressFamily = 0;
             }},
            {QStringLiteral("lookup-reverse"),
             [server](Bench &b) {
                 b.table.section(QStringLiteral("Lookup: reverse"));
                 lookupCase(b, QStringLiteral("lookup-reverse"), server, QString::fromLatin1(lab::kServerName),
                            {QStringLiteral("hosts"), server});
             }},
            {QStringLiteral("lookup-server"), lookupFromAServer},
            {QStringLiteral("ntp-offset"), ntpOffset},
            {QStringLiteral("inserts-0"), [](Bench &b) { inserts(b, QStringLiteral("inserts-0"), 0); }},
            {QStringLiteral("inserts-10k"), [](Bench &b) { inserts(b, QStringLiteral("inserts-10k"), 10000); }},
            {QStringLiteral("inserts-50k"), [](Bench &b) { inserts(b, QStringLiteral("inserts-50k"), 50000); }},
            {QStringLiteral("report-start"), reportStart},
            {QStringLiteral("million-lines"), millionLines},
            {QStringLiteral("scanner"), scanner},
            {QStringLiteral("scanner-cpu"), scannerCpu},
            {QStringLiteral("scanner-silent"), scannerSilent},
            {QStringLiteral("scanner-silent-cpu"), scannerSilentCpu},
            {QStringLiteral("scanner-tcp"), scannerTcp},
            {QStringLiteral("services"), services},
        };
        for (auto &watch : watchCases())
            named.push_back(std::move(watch));
        return named;
    }();
    return all;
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
    QStringList chosen;
    for (int i = 3; i < argc; ++i)
        chosen << QString::fromLocal8Bit(argv[i]);
    for (const QString &name : chosen)
        if (std::none_of(cases().begin(), cases().end(), [&](const auto &known) { return known.first == name; })) {
            std::fprintf(stderr, "no case %s; the cases:", qPrintable(name));
            for (const auto &known : cases())
                std::fprintf(stderr, " %s", qPrintable(known.first));
            std::fprintf(stderr, "\n");
            return 2;
        }

    WindowDriver driver;
    if (!driver.open())
        return 1;
    Bench bench{driver, table, runs};
    bench.options().pingTrace.pingTimeout = 1;
    for (const auto &[name, run] : cases())
        if (chosen.isEmpty() || chosen.contains(name))
            run(bench);
    driver.close();
    return 0;
}
