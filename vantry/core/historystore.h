#pragma once

#include "historyrow.h"

#include <QHash>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct HostSample {
    QString host;
    HistorySample sample;
};

// How many checks are kept: per host, those of the last maxAgeMs (counted
// back from its newest, unless the clock jumped far ahead) and at most
// maxSamples of them. Older ones live on in the roll-ups.
struct HistoryLimits {
    qint64 maxAgeMs = 2 * kDayMs;
    int maxSamples = 100000;
    int busyTimeoutMs = 5000; // how long a write waits for another program's lock
};

// What stood in the way of the file. Busy (another program holds a lock)
// and no space pass: the file is kept and tried again. Only a damaged file
// is set aside.
// A file from a later version of the program is set aside likewise.
enum class HistoryTrouble { None, Busy, NoSpace, Damaged, Newer, Other };

// Where the history lives: $XDG_STATE_HOME/Quorvel (~/.local/state/Quorvel).
QString defaultHistoryPath();

// The history file, an SQLite database used from one thread. A file that
// fails its check is set aside (renamed with ".damaged-<time>", or
// ".newer-version-<time>" when a later version wrote it) and a new one
// started; one that is locked or on a full disk is left as it is.
class HistoryStore {
public:
    HistoryStore(QString path, HistoryLimits limits);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // None when open; else what stands in the way now.
    HistoryTrouble open();
    bool isOpen() const;
    // After a write that found the file damaged: set aside, a new one started.
    HistoryTrouble startAgain(HistoryTrouble why = HistoryTrouble::Damaged);
    // Where a damaged file was put, when one was, and whether it was put
    // aside for coming from a later version.
    QString setAsidePath() const { return setAside_; }
    bool setAsideNewer() const { return setAsideNewer_; }

    // One transaction: the checks, the roll-ups they fall in, then the hosts
    // written to held to the limits. None when written, else why not
    // (nothing of the batch is written then).
    HistoryTrouble append(const std::vector<HostSample> &samples);
    // A host's history from fromMs to toMs, oldest first, as finely as it is
    // kept but no finer than finestWidthMs (0: the checks themselves).
    std::vector<HistoryBucket> rows(const QString &host, qint64 fromMs, qint64 toMs, qint64 finestWidthMs) const;
    // How far the clock jumped ahead of the history since last asked, when
    // it did: the rows are kept as they were rather than aged out by it.
    std::optional<qint64> takeClockJump();
    // Forgets every host but these.
    bool keepOnly(const QStringList &hosts);

private:
    HistoryTrouble openFile();
    QSqlError makeSchema();
    QSqlError fromVersion1();
    void setAside(HistoryTrouble why);
    // A host's number in the file, made on its first sample.
    std::optional<qint64> hostId(const QString &host, QSqlError &error);
    // Its number when the file has one.
    std::optional<qint64> storedHostId(const QString &host) const;
    struct HostClock {
        qint64 trustedMs;                    // the newest check reached by plausible steps
        std::optional<qint64> jumpedSinceMs; // the first check after a jump too far ahead
    };
    HostClock storedClock(qint64 id, qint64 oldestMs, qint64 newestMs) const;
    static HostClock movedClock(HostClock clock, qint64 newestMs, std::optional<qint64> &jump);
    // A host's rows aged out after checks from oldestMs to newestMs; jump set
    // when they came with a clock newly jumped ahead.
    QSqlError bound(qint64 id, qint64 oldestMs, qint64 newestMs, std::optional<qint64> &jump);
    QSqlError rollUp(qint64 id, qint64 fromMs, qint64 toMs, const std::vector<HistorySample> &newcomers);
    HistoryBucket rolledUp(qint64 id, qint64 widthMs, const HistoryBucket &remade,
                           const std::vector<HistorySample> &newcomers) const;
    // A host's checks (widthMs 0) or roll-ups of a width starting from fromMs to toMs.
    std::vector<HistoryBucket> storedRows(qint64 id, qint64 widthMs, qint64 fromMs, qint64 toMs) const;

    QString path_;
    HistoryLimits limits_;
    QString connection_;
    QString setAside_;
    bool setAsideNewer_ = false;
    std::optional<qint64> clockJumpMs_;
    QHash<QString, qint64> hostIds_; // known numbers, so a batch asks the file once per host
};
