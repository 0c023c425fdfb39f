// Vantry's history after two years of checks a minute for 100 hosts: its size
// on disk, how long the History graph takes to draw a host's two years, and
// Vantry's start-up with that file and with none.
//
//   build/bin/history_bench [RUNS] [CSV]   (offscreen)
#include "benchtable.h"
#include "historygraph.h"
#include "hosthistory.h"
#include "mainframe.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kHosts = 100;
constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kTwoYearsMs = 731 * kDayMs;

QString hostName(int number)
{
    return QStringLiteral("host%1.lab.test").arg(number);
}

// One host's two years through the store, an hour's checks a batch, as
// Vantry writes them: five echoes a check, now and then one lost.
void writeTwoYears(const QString &path, qint64 untilMs)
{
    HistoryStore store(path, HistoryLimits{});
    store.open();
    QRandomGenerator random(7);
    std::vector<HostSample> batch;
    for (qint64 at = untilMs - kTwoYearsMs; at <= untilMs; at += kMinuteMs) {
        HistorySample sample;
        sample.atMs = at;
        const bool lost = random.bounded(100) == 0;
        sample.status = lost ? Degraded : Alive;
        sample.lossPercent = lost ? 20.0 : 0.0;
        sample.roundTripUs = 800 + random.bounded(400u);
        sample.fastestUs = *sample.roundTripUs - 200;
        sample.slowestUs = *sample.roundTripUs + random.bounded(5000u);
        batch.push_back({hostName(1), sample});
        if (batch.size() == 60) {
            store.append(batch);
            batch.clear();
        }
    }
    store.append(batch);
}

// The other 99 hosts: copies of the first, row for row.
void copyFirstHost(const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery query(db);
    db.transaction();
    for (int number = 2; number <= kHosts; ++number) {
        query.exec(QStringLiteral("INSERT INTO hosts (id, name) VALUES (%1, '%2')").arg(number).arg(hostName(number)));
        query.exec(QStringLiteral("INSERT INTO samples SELECT %1, at, status, rtt, rtt_min, rtt_max, loss FROM samples "
                                  "WHERE host = 1")
                       .arg(number));
        query.exec(QStringLiteral("INSERT INTO rollups SELECT %1, width, start, checks, failures, loss, rtt_min, "
                                  "rtt_median, rtt_max FROM rollups WHERE host = 1")
                       .arg(number));
    }
    db.commit();
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db.close();
}

qint64 sizeOnDisk(const QString &path)
{
    qint64 bytes = 0;
    for (const char *suffix : {"", "-wal", "-shm"})
        bytes += QFileInfo(path + QLatin1String(suffix)).size();
    return bytes;
}

// Vantry's start-up: the frame made and opened (settings, history, menu,
// icon), until the window thread is free again.
double startUpMs(const QString &historyPath)
{
    MonitorOptions options;
    options.historyPath = historyPath;
    QElapsedTimer clock;
    clock.start();
    CMainFrame frame(options);
    frame.create();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    Table table(argc > 2 ? QString::fromLocal8Bit(argv[2])
                         : QDir::temp().filePath(QStringLiteral("history_bench.csv")));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.sqlite"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();

    QElapsedTimer clock;
    clock.start();
    writeTwoYears(path, now);
    const double oneHostS = double(clock.elapsed()) / 1000;
    copyFirstHost(path);
    table.section(QStringLiteral("Vantry's history: two years of a check a minute, %1 hosts").arg(kHosts));
    table.note(QStringLiteral("one host's two years written through the store in %1 s").arg(oneHostS, 0, 'f', 1));
    const double megabytes = double(sizeOnDisk(path)) / 1e6;
    table.row(QStringLiteral("history"), QStringLiteral("size on disk"), QStringLiteral("file, -wal, -shm"),
              {megabytes, megabytes, megabytes}, "MB");

    HostHistory history(path);
    HistoryGraph graph(&history);
    graph.resize(900, 400);
    graph.show();
    QSignalSpy shown(&graph, &HistoryGraph::shown);
    graph.showHost(hostName(1));
    shown.wait(60000);
    const int twoYears = graph.spanBox()->count() - 1;
    std::vector<double> drawn;
    for (int run = 0; run <= runs; ++run) {         // the first warms up
        if (graph.spanBox()->currentIndex() != 0) { // the first run starts there: no read to wait for
            graph.spanBox()->setCurrentIndex(0);
            shown.wait(60000);
        }
        shown.clear();
        QElapsedTimer clock;
        clock.start();
        graph.spanBox()->setCurrentIndex(twoYears);
        shown.wait(60000);
        graph.view()->grab();
        drawn.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    table.row(QStringLiteral("history"), QStringLiteral("graph of two years: read and drawn"),
              QStringLiteral("span chosen to picture made"), spread({drawn.begin() + 1, drawn.end()}));

    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    std::vector<double> withFile, withNone;
    for (int run = 0; run <= runs; ++run) {
        withFile.push_back(startUpMs(path));
        QTemporaryDir empty;
        withNone.push_back(startUpMs(empty.filePath(QStringLiteral("history.sqlite"))));
    }
    table.row(QStringLiteral("start-up"), QStringLiteral("with two years for 100 hosts"),
              QStringLiteral("frame made and opened"), spread({withFile.begin() + 1, withFile.end()}));
    table.row(QStringLiteral("start-up"), QStringLiteral("with no history"), QStringLiteral("frame made and opened"),
              spread({withNone.begin() + 1, withNone.end()}));
    return 0;
}
