#pragma once

#include "historystore.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

struct HostResult;

Q_DECLARE_METATYPE(std::vector<HistoryBucket>)

// Each check's result and round-trip time, gathered in memory and written to
// the history file in batches by a thread of its own, so neither a slow disk
// nor the check of a large file at start-up holds up the window thread.
// While the file is locked by another program or its disk is full, the
// samples wait in memory (the newest kMostWaiting) and go in at a later batch.
class HostHistory : public QObject {
    Q_OBJECT
public:
    explicit HostHistory(const QString &path = defaultHistoryPath(), HistoryLimits limits = {},
                         int writeEveryMs = 60000, QObject *parent = nullptr);
    // What is still gathered is written before the thread ends.
    ~HostHistory() override;

    void record(const HostResult &result);
    // Writes what is gathered now.
    void flush();
    // Forgets every host but these (after hosts were removed).
    void keepOnly(const QStringList &hosts);
    // Asks for a host's history, no finer than finestWidthMs (0: each check,
    // where still kept; what is gathered counts too); rowsRead answers with
    // the same ticket.
    int read(const QString &host, qint64 fromMs, qint64 toMs, qint64 finestWidthMs);
    // Returns once the thread has done everything asked so far.
    void waitUntilDone();

signals:
    void rowsRead(int ticket, const QString &host, const std::vector<HistoryBucket> &rows);
    // A damaged history file, or one a later version wrote, was renamed to
    // path and a new one started.
    void fileSetAside(const QString &path, bool fromNewerVersion);
    // The file cannot be written for now (said once until a write
    // succeeds), or the clock jumped ahead of it (said once per jump).
    void writeTrouble(const QString &message);

public:
    static constexpr size_t kMostWaiting = 100000;

private:
    struct Writer;
    void onThread(std::function<void(Writer &)> work);

    QThread thread_;
    QObject *worker_; // lives on thread_, owns the writer there
    std::shared_ptr<Writer> writer_;
    std::vector<HostSample> gathered_;
    class QTimer *writeTimer_;
    QString path_;
    int tickets_ = 0;
};
