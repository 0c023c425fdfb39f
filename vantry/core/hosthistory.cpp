#include "hosthistory.h"

#include "monitor.h"

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Written at once when this many have gathered, whatever the timer says.
constexpr size_t kBatchLimit = 1000;

} // namespace

// The history thread's own: the store and the samples not yet in it.
struct HostHistory::Writer {
    std::unique_ptr<HistoryStore> store;
    std::vector<HostSample> waiting;
    HistoryTrouble said = HistoryTrouble::None;

    // Everything waiting goes in, if the file lets it; what to say, if anything.
    QString write(const QString &path)
    {
        HistoryTrouble trouble = store->isOpen() ? HistoryTrouble::None : store->open();
        if (trouble == HistoryTrouble::None && !waiting.empty()) {
            trouble = store->append(waiting);
            // Damaged under our hands: set aside, and the samples go into the new file.
            if (trouble == HistoryTrouble::Damaged && store->startAgain() == HistoryTrouble::None)
                trouble = store->append(waiting);
        }
        if (trouble == HistoryTrouble::None)
            waiting.clear();
        if (waiting.size() > kMostWaiting)
            waiting.erase(waiting.begin(), waiting.end() - qsizetype(kMostWaiting));
        if (trouble == said)
            return jumpNotice();
        said = trouble;
        if (trouble == HistoryTrouble::NoSpace)
            return QStringLiteral("Cannot write the history file %1: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        return jumpNotice();
    }

    QString jumpNotice()
    {
        const std::optional<qint64> jump = store->takeClockJump();
        if (!jump)
            return {};
        return HostHistory::tr("The clock is %n day(s) ahead of the last check; the history is kept as it was "
                               "instead of aging out by it.",
                               nullptr, int(*jump / kDayMs));
    }
};

HostHistory::HostHistory(const QString &path, HistoryLimits limits, int writeEveryMs, QObject *parent)
    : QObject(parent), worker_(new QObject), writer_(std::make_shared<Writer>()), writeTimer_(new QTimer(this))
{
    qRegisterMetaType<std::vector<HistoryBucket>>();
    thread_.setObjectName(QStringLiteral("history"));
    worker_->moveToThread(&thread_);
    thread_.start(QThread::LowPriority);
    onThread([this, path, limits](Writer &writer) {
        writer.store = std::make_unique<HistoryStore>(path, limits);
        const QString trouble = writer.write(path);
        // Said on the window thread, once whoever made the history has connected.
        if (const QString aside = writer.store->setAsidePath(); !aside.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, aside, newer = writer.store->setAsideNewer()] { emit fileSetAside(aside, newer); });
        if (!trouble.isEmpty())
            QMetaObject::invokeMethod(this, [this, trouble] { emit writeTrouble(trouble); });
    });
    path_ = path;
    writeTimer_->setInterval(writeEveryMs);
    connect(writeTimer_, &QTimer::timeout, this, &HostHistory::flush);
    writeTimer_->start();
}

HostHistory::~HostHistory()
{
    flush();
    const auto writer = writer_;
    QMetaObject::invokeMethod(
        worker_, [writer] { writer->store.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete worker_;
}

void HostHistory::onThread(std::function<void(Writer &)> work)
{
    const auto writer = writer_;
    QMetaObject::invokeMethod(worker_, [writer, work = std::move(work)] { work(*writer); });
}

void HostHistory::record(const HostResult &result)
{
    HistorySample sample;
    sample.atMs = result.checkedAt.toMSecsSinceEpoch();
    // What the check found, not what was reported: the history keeps every failure.
    sample.status = result.found != NoResult ? result.found : result.after;
    sample.roundTripUs = result.roundTripUs;
    sample.lossPercent = result.lossPercent;
    if (!result.answeredUs.empty()) {
        const auto [fastest, slowest] = std::minmax_element(result.answeredUs.begin(), result.answeredUs.end());
        sample.fastestUs = *fastest;
        sample.slowestUs = *slowest;
    }
    gathered_.push_back({result.name, sample});
    if (gathered_.size() >= kBatchLimit)
        flush();
}

void HostHistory::flush()
{
    // Also with nothing new: samples still waiting for the file are tried again.
    onThread([this, batch = std::move(gathered_), path = path_](Writer &writer) {
        writer.waiting.insert(writer.waiting.end(), batch.begin(), batch.end());
        const QString aside = writer.store->setAsidePath();
        const QString trouble = writer.write(path);
        if (const QString now = writer.store->setAsidePath(); now != aside)
            QMetaObject::invokeMethod(
                this, [this, now, newer = writer.store->setAsideNewer()] { emit fileSetAside(now, newer); });
        if (!trouble.isEmpty())
            QMetaObject::invokeMethod(this, [this, trouble] { emit writeTrouble(trouble); });
    });
    gathered_.clear();
}

void HostHistory::keepOnly(const QStringList &hosts)
{
    flush();
    onThread([hosts](Writer &writer) {
        if (writer.store->isOpen())
            writer.store->keepOnly(hosts);
        auto &waiting = writer.waiting;
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [&hosts](const HostSample &entry) { return !hosts.contains(entry.host); }),
                      waiting.end());
    });
}

int HostHistory::read(const QString &host, qint64 fromMs, qint64 toMs, qint64 finestWidthMs)
{
    flush();
    const int ticket = ++tickets_;
    onThread([this, ticket, host, fromMs, toMs, finestWidthMs](Writer &writer) {
        std::vector<HistoryBucket> found;
        if (writer.store->isOpen())
            found = writer.store->rows(host, fromMs, toMs, finestWidthMs);
        // Checks still waiting for the file count too.
        for (const HostSample &entry : writer.waiting)
            if (entry.host == host && entry.sample.atMs >= fromMs && entry.sample.atMs <= toMs)
                found.push_back(checkBucket(entry.sample));
        std::stable_sort(found.begin(), found.end(),
                         [](const HistoryBucket &a, const HistoryBucket &b) { return a.startMs < b.startMs; });
        emit rowsRead(ticket, host, found);
    });
    return ticket;
}

void HostHistory::waitUntilDone()
{
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
}
