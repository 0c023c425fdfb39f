#include "listorder.h"

#include "runlog.h"

ListOrder::ListOrder(LineKind rowKind, RowLess less, RowBlank blank, QObject *parent)
    : QSortFilterProxyModel(parent), rowKind_(rowKind), less_(std::move(less)), blank_(std::move(blank))
{
}

void ListOrder::showFrom(int run)
{
    firstRun_ = run;
    invalidateRowsFilter();
}

void ListOrder::setRowTest(RowTest test)
{
    test_ = std::move(test);
    invalidateRowsFilter();
}

const LogLine *ListOrder::lineOf(const QModelIndex &sourceIndex) const
{
    return RunLog::lineAt(sourceIndex);
}

bool ListOrder::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true;
    if (sourceRow < firstRun_)
        return false;
    const LineRecord &record = lineOf(sourceModel()->index(sourceRow, 0))->record();
    return !test_ || record.kind != rowKind_ || test_(record);
}

bool ListOrder::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const LineRecord &a = lineOf(left)->record();
    const LineRecord &b = lineOf(right)->record();
    const bool aRow = a.kind == rowKind_;
    const bool bRow = b.kind == rowKind_;
    // Rows come first whichever way they are sorted; the other lines keep their order.
    if (aRow != bRow)
        return (sortOrder() == Qt::AscendingOrder) == aRow;
    if (!aRow)
        return (sortOrder() == Qt::AscendingOrder) == (left.row() < right.row());
    const bool aBlank = blank_ && blank_(a, left.column());
    if (blank_ && aBlank != blank_(b, left.column()))
        return (sortOrder() == Qt::AscendingOrder) != aBlank;
    if (less_(a, b, left.column()))
        return true;
    if (less_(b, a, left.column()))
        return false;
    return left.row() < right.row(); // equal rows stay in sweep order
}
