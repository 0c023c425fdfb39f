#pragma once

#include "linerecord.h"

#include <QSortFilterProxyModel>

#include <functional>

class LogLine;

// A list view's rows as the user asked for them: the latest sweep's only
// (the earlier ones stay in the log for Save As and Print), sorted on a
// header click by what the rows hold (not their text), and, when a row test
// is set, only the rows it lets through. Lines that are not rows of their
// own kind (a count line) are always shown, after the rows.
class ListOrder : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Whether row a comes before row b when sorted by column.
    using RowLess = std::function<bool(const LineRecord &a, const LineRecord &b, int column)>;
    using RowTest = std::function<bool(const LineRecord &row)>;
    // Whether the row has nothing in column: such rows come last either way.
    using RowBlank = std::function<bool(const LineRecord &row, int column)>;

    ListOrder(LineKind rowKind, RowLess less, RowBlank blank = {}, QObject *parent = nullptr);

    // Leaves the runs before this one out of the view.
    void showFrom(int run);
    // Shows only the rows the test lets through; an empty test shows every row.
    void setRowTest(RowTest test);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    const LogLine *lineOf(const QModelIndex &sourceIndex) const;

    LineKind rowKind_;
    RowLess less_;
    RowBlank blank_;
    RowTest test_;
    int firstRun_ = 0;
};
