#include "runlog.h"

#include "icmpapi.h"

int LogLine::depth() const
{
    int depth = 0;
    for (const LogLine *above = parent(); above; above = above->parent())
        ++depth;
    return depth;
}

const LogLine *LogLine::run() const
{
    const LogLine *line = this;
    while (line->parent())
        line = line->parent();
    return line;
}

RunLog::RunLog(const QStringList &columns, QObject *parent) : QAbstractItemModel(parent), columns_(columns) {}

RunLog::~RunLog() = default;

LogLine *RunLog::insertLine(const LogLine *parent, const QString &text, int image, const LineRecord &record)
{
    LogLine *above = parent ? const_cast<LogLine *>(parent) : &root_;
    LogLine *line = &lines_.emplace_back();
    line->parent_ = above;
    line->row_ = above->childCount();
    line->text_ = sharedText(text);
    line->image_ = qint16(image);
    line->record_ = record;
    if (!parent)
        line->summary_ = std::make_unique<RunSummary>();
    LogLine *inserted = line;
    above->children_.push_back(line);
    ++lineCount_;
    count(inserted);

    if (announceEveryMs_ <= 0) {
        if (isShown(above))
            announceChildren(above);
    } else if (!above->queued_) {
        above->queued_ = true;
        queue_.push_back(above);
        if (!announceTimer_.isActive())
            announceTimer_.start(announceEveryMs_, this);
    }
    emit recordLanded(inserted);
    return inserted;
}

QString RunLog::sharedText(const QString &text)
{
    // Runs repeat their texts ("Packet size: 32 bytes", "TTL: 64", a reply
    // line): equal texts share one copy, a great part of a long run's memory.
    if (const auto known = recentTexts_.constFind(text); known != recentTexts_.cend())
        return *known;
    if (recentTexts_.size() >= kRecentTexts)
        recentTexts_.clear();
    recentTexts_.insert(text);
    return text;
}

void RunLog::count(LogLine *line)
{
    const LineRecord &record = line->record_;
    RunSummary &summary = *line->run()->summary_;
    switch (record.kind) {
    case LineKind::Reply:
        if (record.status == IP_SUCCESS && record.roundTripUs)
            summary.echoes.addAnswer(*record.roundTripUs);
        else
            summary.echoes.addLoss();
        break;
    case LineKind::Timeout:
        if (record.hop > 0)
            summary.hops[record.hop].addLoss();
        else
            summary.echoes.addLoss();
        break;
    case LineKind::Hop:
        if (record.roundTripUs)
            summary.hops[record.hop].addAnswer(*record.roundTripUs);
        else
            summary.hops[record.hop].addLoss();
        break;
    default: break;
    }
}

const RunSummary &RunLog::summary(const LogLine *run)
{
    return *run->run()->summary_;
}

void RunLog::setText(const LogLine *constLine, int column, const QString &text)
{
    LogLine *line = const_cast<LogLine *>(constLine);
    if (column == 0) {
        line->text_ = text;
    } else {
        if (!line->otherColumns_)
            line->otherColumns_ = std::make_unique<QStringList>();
        if (line->otherColumns_->size() < column)
            line->otherColumns_->resize(column);
        (*line->otherColumns_)[column - 1] = text;
    }
    changed(line, column, Qt::DisplayRole);
}

void RunLog::setImage(const LogLine *line, int image)
{
    const_cast<LogLine *>(line)->image_ = qint16(image);
    changed(line, 0, Qt::DecorationRole);
}

void RunLog::setRecord(const LogLine *line, const LineRecord &record)
{
    const_cast<LogLine *>(line)->record_ = record;
    changed(line, 0, RecordRole);
    emit recordLanded(line);
}

void RunLog::changed(const LogLine *line, int column, int role)
{
    if (!isShown(line))
        return; // announced later with what it holds then
    const QModelIndex index = indexOf(line, column);
    emit dataChanged(index, index, {role});
}

void RunLog::clear()
{
    beginResetModel();
    announceTimer_.stop();
    queue_.clear();
    root_.children_.clear();
    lines_.clear();
    recentTexts_.clear();
    root_.shown_ = 0;
    root_.queued_ = false;
    lineCount_ = 0;
    transcript_.clear();
    endResetModel();
}

bool RunLog::isShown(const LogLine *line) const
{
    for (; line->parent_; line = line->parent_)
        if (line->row_ >= line->parent_->shown_)
            return false;
    return true;
}

void RunLog::announceChildren(LogLine *parent)
{
    const int first = parent->shown_;
    const int last = parent->childCount() - 1;
    if (last < first)
        return;
    const bool runOpens = parent->parent_ == &root_ && first == 0;
    beginInsertRows(parent == &root_ ? QModelIndex() : indexOf(parent), first, last);
    std::vector<LogLine *> below;
    for (int row = first; row <= last; ++row)
        below.push_back(parent->children_[size_t(row)]);
    // Lines that join the views with their parent bring all theirs along.
    while (!below.empty()) {
        LogLine *line = below.back();
        below.pop_back();
        line->shown_ = line->childCount();
        for (LogLine *child : line->children_)
            below.push_back(child);
    }
    parent->shown_ = last + 1;
    endInsertRows();
    if (runOpens)
        emit runFirstShown(indexOf(parent));
    if (parent == &root_)
        for (int row = first; row <= last; ++row)
            if (root_.children_[size_t(row)]->childCount() > 0)
                emit runFirstShown(index(row, 0));
}

void RunLog::announcePending()
{
    announceTimer_.stop();
    const std::vector<LogLine *> queued = std::exchange(queue_, {});
    for (LogLine *parent : queued) {
        parent->queued_ = false;
        // A parent not shown yet comes with its own parent, children and all.
        if (isShown(parent))
            announceChildren(parent);
    }
}

void RunLog::timerEvent(QTimerEvent *)
{
    announcePending();
}

QModelIndex RunLog::indexOf(const LogLine *line, int column) const
{
    if (!line || !line->parent_ || !isShown(line))
        return {};
    return createIndex(line->row_, column, line->parent_);
}

const LogLine *RunLog::lineAt(const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    const auto *parent = static_cast<const LogLine *>(index.internalPointer());
    return parent->children_[size_t(index.row())];
}

QModelIndex RunLog::index(int row, int column, const QModelIndex &parent) const
{
    const LogLine *above = parent.isValid() ? lineAt(parent) : &root_;
    if (row < 0 || row >= above->shown_ || column < 0 || column >= columns())
        return {};
    return createIndex(row, column, const_cast<LogLine *>(above));
}

QModelIndex RunLog::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const auto *above = static_cast<const LogLine *>(child.internalPointer());
    return above == &root_ ? QModelIndex() : createIndex(above->row_, 0, above->parent_);
}

int RunLog::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return parent.isValid() ? lineAt(parent)->shown_ : root_.shown_;
}

int RunLog::columnCount(const QModelIndex &) const
{
    return columns();
}

QVariant RunLog::data(const QModelIndex &index, int role) const
{
    const LogLine *line = lineAt(index);
    if (!line)
        return {};
    switch (role) {
    case Qt::DisplayRole: return line->text(index.column());
    case Qt::DecorationRole: return index.column() == 0 && decoration_ ? decoration_(line->image_) : QVariant();
    case ImageRole: return line->image_;
    case RecordRole: return QVariant::fromValue(line->record_);
    default: return {};
    }
}

QVariant RunLog::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_.size())
        return {};
    return columns_[section];
}
