#include "hosthistory.h"

#include "monitor.h"

#include <QTimer>

namespace {

// Written at once when this many have gathered, whatever the timer says.
constexpr size_t kBatchLimit = 1000;

} // namespace

HostHistory::HostHistory(const QString &path, HistoryLimits limits, int writeEveryMs, QObject *parent)
    : QObject(parent), worker_(new QObject), store_(std::make_shared<std::unique_ptr<HistoryStore>>()),
      writeTimer_(new QTimer(this))
{
    qRegisterMetaType<std::vector<HistorySample>>();
    thread_.setObjectName(QStringLiteral("history"));
    worker_->moveToThread(&thread_);
    thread_.start(QThread::LowPriority);
    QMetaObject::invokeMethod(worker_, [this, path, limits, store = store_] {
        *store = std::make_unique<HistoryStore>(path, limits);
        const bool opened = (*store)->open();
        // Said on the window thread, once whoever made the history has connected.
        if (const QString aside = (*store)->setAsidePath(); !aside.isEmpty())
            QMetaObject::invokeMethod(this, [this, aside] { emit fileSetAside(aside); });
        if (!opened)
            store->reset(); // no history this run; checks go on
    });
    writeTimer_->setInterval(writeEveryMs);
    connect(writeTimer_, &QTimer::timeout, this, &HostHistory::flush);
    writeTimer_->start();
}

HostHistory::~HostHistory()
{
    flush();
    const auto store = store_;
    QMetaObject::invokeMethod(
        worker_, [store] { store->reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete worker_;
}

// The store's work, in order, on its thread; null when there is no history this run.
void HostHistory::onThread(std::function<void(HistoryStore *)> work)
{
    const auto store = store_;
    QMetaObject::invokeMethod(worker_, [store, work = std::move(work)] { work(store->get()); });
}

void HostHistory::record(const HostResult &result)
{
    HistorySample sample;
    sample.atMs = result.checkedAt.toMSecsSinceEpoch();
    sample.status = result.after;
    sample.roundTripUs = result.roundTripUs;
    gathered_.push_back({result.name, sample});
    if (gathered_.size() >= kBatchLimit)
        flush();
}

void HostHistory::flush()
{
    if (gathered_.empty())
        return;
    onThread([batch = std::move(gathered_)](HistoryStore *store) {
        // A failed write has the file checked again (set aside when damaged), then once more.
        if (store && !store->append(batch) && store->reopen())
            store->append(batch);
    });
    gathered_.clear();
}

void HostHistory::keepOnly(const QStringList &hosts)
{
    flush();
    onThread([hosts](HistoryStore *store) {
        if (store)
            store->keepOnly(hosts);
    });
}

int HostHistory::read(const QString &host, qint64 fromMs, qint64 toMs)
{
    flush();
    const int ticket = ++tickets_;
    onThread([this, ticket, host, fromMs, toMs](HistoryStore *store) {
        emit samplesRead(ticket, host, store ? store->samples(host, fromMs, toMs) : std::vector<HistorySample>());
    });
    return ticket;
}

void HostHistory::waitUntilDone()
{
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
}
