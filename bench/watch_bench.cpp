// Trace's watch of a route in the lab: processor time in the window and in the
// report mode, memory over many rounds, and how its figures compare with
// ping's on the same hops.

#include "lab.h"
#include "labbench.h"
#include "toolpages.h"
#include "tracetab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int kWatchedHops = 30;
constexpr int kMeasuredSeconds = 10;

// Processor time of every thread of a process so far, in milliseconds, from
// the scheduler's nanosecond counts (the tick counts are too coarse here).
double processCpuMs(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double ns = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (file.open(QIODevice::ReadOnly))
            ns += file.readAll().split(' ').first().toDouble();
    }
    return ns / 1e6;
}

// Percent of one core a process spends over a few seconds, waiting in an
// event loop meanwhile.
double corePercent(qint64 pid, int seconds)
{
    const double before = processCpuMs(pid);
    QElapsedTimer timer;
    timer.start();
    // A real event loop, as the program waits: a test's wait wakes every 10 ms.
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return (processCpuMs(pid) - before) / double(timer.elapsed()) * 100;
}

// The watch of 30 hops: to the silent host, whose hops past the second never
// answer, every probe of a round still goes out and ends.
void watchInWindow(Bench &bench, int intervalMs)
{
    PingTraceOptions &options = bench.options().pingTrace;
    options.numberOfHops = kWatchedHops;
    options.traceParallel = 16;
    options.watchIntervalMs = intervalMs;
    CMainDlg &window = bench.driver.window();
    window.ClearAllPages();
    window.showLatencyGraphs(true); // the hop's graph follows the probes
    window.SelectPage(PageTrace);
    const TraceTab &trace = bench.driver.tab<TraceTab>(PageTrace);
    trace.watchBox()->setChecked(true);
    bench.driver.start(PageTrace, QString::fromLatin1(lab::kSilentServer));
    if (!QTest::qWaitFor([&] { return trace.watchView()->isVisibleTo(&window); }, 60000))
        bench.table.note(QStringLiteral("the watch did not start"));
}

void stopWatchInWindow(Bench &bench)
{
    const TraceTab &trace = bench.driver.tab<TraceTab>(PageTrace);
    trace.controls().button->click();
    bench.driver.waitForEnd(PageTrace, 60000);
    trace.watchBox()->setChecked(false);
    bench.driver.window().ClearAllPages();
}

// The report mode's settings: a short timeout, 30 hops, 16 at once.
QProcessEnvironment reportEnvironment(const QTemporaryDir &home)
{
    QDir(home.path()).mkpath(QStringLiteral("Quorvel"));
    QFile settings(home.filePath(QStringLiteral("Quorvel/Orvane.conf")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(QStringLiteral("[Options]\nPing Timeout=1\nNumber of Hops=%1\nTrace Parallel=16\n")
                           .arg(kWatchedHops)
                           .toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

QString orvane()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/orvane");
}

void watchCpu(Bench &bench)
{
    bench.table.section(QStringLiteral("Trace watch: %1 hops to the silent %2, a round a second, %3 s a figure")
                            .arg(kWatchedHops)
                            .arg(lab::kSilentServer)
                            .arg(kMeasuredSeconds));
    watchInWindow(bench, 1000);
    QTest::qWait(2000); // the first rounds settle
    bench.table.row(QStringLiteral("watch-cpu"), QStringLiteral("Orvane window"), QStringLiteral("% of one core"),
                    measureValue(bench.runs, [] { return corePercent(getpid(), kMeasuredSeconds); }), "%");
    stopWatchInWindow(bench);

    const QTemporaryDir home;
    QProcess report;
    report.setProcessEnvironment(reportEnvironment(home));
    report.start(orvane(),
                 {QStringLiteral("--report"), QStringLiteral("trace"), QString::fromLatin1(lab::kSilentServer),
                  QStringLiteral("--cycles"), QStringLiteral("1000"), QStringLiteral("--interval"),
                  QStringLiteral("1")});
    report.waitForStarted();
    QTest::qWait(8000); // the route is traced first: two batches of silent hops
    bench.table.row(QStringLiteral("watch-cpu"), QStringLiteral("orvane --report trace --cycles"),
                    QStringLiteral("% of one core"),
                    measureValue(bench.runs, [&] { return corePercent(report.processId(), kMeasuredSeconds); }), "%");
    ::kill(pid_t(report.processId()), SIGINT);
    report.waitForFinished(10000);
}

// Rounds ten times a second: two minutes hold as many rounds as twenty
// minutes of a watch at one a second.
void watchMemory(Bench &bench)
{
    bench.table.section(
        QStringLiteral("Trace watch memory: %1 hops, a round every 0.1 s, two minutes").arg(kWatchedHops));
    watchInWindow(bench, 100);
    QTest::qWait(20000);
    const long settled = residentKilobytes();
    QTest::qWait(120000);
    bench.table.note(QStringLiteral("resident memory: %1 MB after 20 s, %2 MB after 140 s (%3 MB)")
                         .arg(settled / 1024.0, 0, 'f', 1)
                         .arg(residentKilobytes() / 1024.0, 0, 'f', 1)
                         .arg((residentKilobytes() - settled) / 1024.0, 0, 'f', 1));
    stopWatchInWindow(bench);
}

QJsonArray watchedHops(const QString &target, int rounds)
{
    const QTemporaryDir home;
    QProcess report;
    report.setProcessEnvironment(reportEnvironment(home));
    report.start(orvane(),
                 {QStringLiteral("--report"), QStringLiteral("trace"), target, QStringLiteral("--cycles"),
                  QString::number(rounds), QStringLiteral("--interval"), QStringLiteral("0.1"),
                  QStringLiteral("--format"), QStringLiteral("json")});
    report.waitForFinished(600000);
    return QJsonDocument::fromJson(report.readAllStandardOutput()).object().value(QStringLiteral("hops")).toArray();
}

// ping's average round trip to a host, 0.1 s apart.
double pingAverageMs(const QString &host, int echoes)
{
    static const QRegularExpression average(QStringLiteral("= [0-9.]+/([0-9.]+)/"));
    const QString out = runProcess(QStringLiteral("ping"),
                                   {QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral("0.1"),
                                    QStringLiteral("-c"), QString::number(echoes), host});
    return average.match(out).captured(1).toDouble();
}

// Each hop's average beside ping's to the same router; the loss on a link
// that drops 30 % at random.
void watchFigures(Bench &bench)
{
    constexpr int kRounds = 200;
    bench.table.section(QStringLiteral("Trace watch figures: %1 rounds 0.1 s apart").arg(kRounds));
    QStringList compared;
    for (const QJsonValue &hop : watchedHops(QString::fromLatin1(lab::kServer), kRounds)) {
        const QJsonObject row = hop.toObject();
        const QString address = row.value(QStringLiteral("address")).toString();
        const double theirs = pingAverageMs(address, kRounds);
        compared << QStringLiteral("hop %1 %2: Orvane %3 ms, ping %4 ms (%5 ms apart)")
                        .arg(row.value(QStringLiteral("hop")).toInt())
                        .arg(address)
                        .arg(row.value(QStringLiteral("avg_ms")).toDouble(), 0, 'f', 3)
                        .arg(theirs, 0, 'f', 3)
                        .arg(std::abs(row.value(QStringLiteral("avg_ms")).toDouble() - theirs), 0, 'f', 3);
    }
    bench.table.note(QStringLiteral("watch-figures averages: ") + compared.join(QStringLiteral("; ")));
    const QJsonArray lossy = watchedHops(QString::fromLatin1(lab::kRandomLoss), kRounds);
    QStringList loss;
    for (const QJsonValue &hop : lossy)
        loss << QStringLiteral("hop %1 %2%")
                    .arg(hop.toObject().value(QStringLiteral("hop")).toInt())
                    .arg(hop.toObject().value(QStringLiteral("loss_percent")).toDouble(), 0, 'f', 1);
    bench.table.note(QStringLiteral("watch-figures loss, 30 % dropped at random on the last link: ")
                     + loss.join(QStringLiteral(", ")));
}

} // namespace

NamedCases watchCases()
{
    return {{QStringLiteral("watch-cpu"), watchCpu},
            {QStringLiteral("watch-memory"), watchMemory},
            {QStringLiteral("watch-figures"), watchFigures}};
}
