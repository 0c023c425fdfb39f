#pragma once

#include "linerecord.h"
#include "runstatistics.h"

#include <QAbstractItemModel>
#include <QBasicTimer>
#include <QSet>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// What a run's records add up to, counted once as they arrive: its echoes
// (Ping's replies and timeouts) and, for a tool with hops, each hop's probes.
struct RunSummary {
    RunStatistics echoes;
    std::map<int, RunStatistics> hops;
};

// One line of a run log: its text (a list row has one a column), picture and
// record, and the lines under it. A top line is a run.
class LogLine {
public:
    const LogLine *parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
    int row() const { return row_; }
    int depth() const;
    int childCount() const { return int(children_.size()); }
    const LogLine *child(int i) const { return children_[size_t(i)]; }
    QString text(int column = 0) const
    {
        return column == 0 ? text_ : otherColumns_ ? otherColumns_->value(column - 1) : QString();
    }
    int image() const { return image_; }
    const LineRecord &record() const { return record_; }
    // The run this line belongs to (a top line is its own).
    const LogLine *run() const;

private:
    friend class RunLog;
    LogLine *parent_ = nullptr;
    int row_ = 0;
    QString text_;
    std::unique_ptr<QStringList> otherColumns_; // a list row's; most lines have none
    LineRecord record_;
    std::vector<LogLine *> children_; // kept in the log's store
    int shown_ = 0;                   // children the item model has announced
    qint16 image_ = 0;
    bool queued_ = false;
    std::unique_ptr<RunSummary> summary_; // top lines only
};

// A page's results as data: its runs and their lines, the transcript of a
// text page, and each run's statistics. It is also the item model a view
// shows; new lines are announced to views in batches (a view lays out and
// repaints once per batch, not once per line), while everything that reads
// the log itself (exports, printing, summaries) sees every line at once.
// One thread at a time uses it.
class RunLog : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int ImageRole = Qt::UserRole;
    static constexpr int RecordRole = Qt::UserRole + 1;
    static constexpr int kAnnounceEveryMs = 25;

    // columns: the column headers; a tree has one column (or none named), a
    // list more.
    explicit RunLog(const QStringList &columns = {}, QObject *parent = nullptr);
    ~RunLog() override;

    // Lines are the log's to change: callers hold them as handles. parent
    // null: a new run.
    LogLine *insertLine(const LogLine *parent, const QString &text, int image, const LineRecord &record = {});
    void setText(const LogLine *line, int column, const QString &text);
    void setImage(const LogLine *line, int image);
    void setRecord(const LogLine *line, const LineRecord &record);
    void clear();

    bool isList() const { return columns_.size() > 1; }
    int columns() const { return qMax(1, int(columns_.size())); }
    int runCount() const { return root_.childCount(); }
    const LogLine *run(int i) const { return root_.child(i); }
    static const RunSummary &summary(const LogLine *run);
    // Every line of every run, in order: what an export or a print holds.
    int lineCount() const { return lineCount_; }

    // A text page's transcript: what its runs appended.
    void appendText(const QString &text) { transcript_ += text; }
    const QString &transcript() const { return transcript_; }
    void setTranscript(const QString &text) { transcript_ = text; }

    // 0: every line is announced as it comes (no view is waiting for batches).
    void setAnnounceEveryMs(int ms) { announceEveryMs_ = ms; }
    // Brings every waiting line into the views now.
    void announcePending();
    // The pictures a view shows for the image indices (the model knows no icons).
    void setDecoration(std::function<QVariant(int image)> decoration) { decoration_ = std::move(decoration); }

    QModelIndex indexOf(const LogLine *line, int column = 0) const;
    static const LogLine *lineAt(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A line joined the log, or its record changed: on the log's thread.
    void recordLanded(const LogLine *line);
    // A run's first lines reached the views (a view opens the run then).
    void runFirstShown(const QModelIndex &run);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    bool isShown(const LogLine *line) const;
    void announceChildren(LogLine *parent);
    void count(LogLine *line);
    QString sharedText(const QString &text);
    void changed(const LogLine *line, int column, int role);

    QStringList columns_;
    LogLine root_;
    // Every line, in blocks: a million lines cost no allocation of their own.
    std::deque<LogLine> lines_;
    // The texts lately inserted, each kept once for lines that repeat it.
    static constexpr qsizetype kRecentTexts = 1024;
    QSet<QString> recentTexts_;
    std::vector<LogLine *> queue_; // parents with lines not yet announced
    QBasicTimer announceTimer_;
    int announceEveryMs_ = kAnnounceEveryMs;
    int lineCount_ = 0;
    QString transcript_;
    std::function<QVariant(int)> decoration_;
};
