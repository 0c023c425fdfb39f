#include "pagefurniture.h"
#include "printing.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTreeView>
#include <QtMath>

namespace {

struct Row {
    QModelIndex index;
    int depth;
};

// The view's font at its size on screen, in pixels, which are the logical units.
QFont screenSized(const QFont &font)
{
    QFont sized = font;
    sized.setPixelSize(QFontInfo(font).pixelSize());
    return sized;
}

// Lines in display order: only expanded branches are walked.
void collectRows(const QTreeView *view, const QModelIndex &index, int depth, QList<Row> &rows)
{
    rows.append({index, depth});
    if (view->isExpanded(index))
        for (int i = 0; i < view->model()->rowCount(index); ++i)
            collectRows(view, view->model()->index(i, 0, index), depth + 1, rows);
}

// The band geometry: bands of 13 rows with a little
// room, as many as fit the page; a list band gives one row to its header.
struct Layout {
    double rowHeight;
    int rowsPerPage;
    QRectF area;    // left and top margins of 0.8 and 0.4 inch, in logical units
    double rowsTop; // where the first row of a page starts, the block centred
};

Layout layOut(const QTreeView *view, const QPrinter &printer, const QRectF &printable, bool list, double rowHeight)
{
    const double bandHeight = 13 * rowHeight + (list ? rowHeight / 2 : rowHeight / 6);
    const int bands = qMax(1, qFloor(printable.height() / bandHeight));
    const int rowsPerBand = list ? 12 : 13;
    // Device pixels to logical units.
    const double sx = view->logicalDpiX() / double(printer.resolution());
    const double sy = view->logicalDpiY() / double(printer.resolution());
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const double offsetX = (page.left() - paper.left()) * sx;
    const double offsetY = (page.top() - paper.top()) * sy;
    const double mx = qMax(0.0, 0.8 * view->logicalDpiX() - offsetX);
    const double my = qMax(0.0, 0.4 * view->logicalDpiY() - offsetY);
    const double paperWidth = paper.width() * sx;
    const double paperHeight = paper.height() * sy;
    Layout layout;
    layout.rowHeight = rowHeight;
    layout.rowsPerPage = bands * rowsPerBand;
    layout.area =
        QRectF(mx, my, qMax(1.0, paperWidth - 2 * mx - mx), qMin(printable.height(), paperHeight - 2 * my) - my);
    const int blockRows = bands * (rowsPerBand + (list ? 1 : 0));
    layout.rowsTop = qMax(my + 30, (paperHeight - blockRows * rowHeight) / 2 - offsetY);
    if (list)
        layout.rowsTop += rowHeight;
    return layout;
}

double rowHeightOf(const QTreeView *view, const QList<Row> &rows)
{
    if (!rows.isEmpty() && view->visualRect(rows.first().index).height() > 0)
        return view->visualRect(rows.first().index).height();
    const QFontMetricsF metrics(view->font()); // on screen: one logical unit is a screen pixel
    return qMax(metrics.height(), double(view->iconSize().height())) + 2;
}

QList<Row> displayedRows(const QTreeView *view)
{
    QList<Row> rows;
    for (int i = 0; i < view->model()->rowCount(); ++i)
        collectRows(view, view->model()->index(i, 0), 0, rows);
    return rows;
}

void printRows(QTreeView *view, const QString &title, QPrinter &printer, bool list)
{
    printer.setDocName(list ? QStringLiteral("List") : QStringLiteral("Tree"));
    const QList<Row> rows = displayedRows(view);
    QPainter painter(&printer);
    const QRectF printable = setScreenMapping(painter, printer, view->logicalDpiX(), view->logicalDpiY());
    const double rowHeight = rowHeightOf(view, rows);
    const Layout layout = layOut(view, printer, printable, list, rowHeight);
    const int pages = qMax(1, int((rows.size() + layout.rowsPerPage - 1) / layout.rowsPerPage));
    const QAbstractItemModel *model = view->model();
    const int columns = list ? model->columnCount() : 1;
    const QSize icon = view->iconSize();

    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.newPage();
        drawPageFurniture(painter, layout.area, title, page, pages);
        if (list) {
            painter.setFont(printFont(14, true));
            double x = layout.area.left();
            for (int column = 0; column < columns; ++column) {
                painter.drawText(QRectF(x, layout.rowsTop - rowHeight, view->columnWidth(column), rowHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 model->headerData(column, Qt::Horizontal).toString());
                x += view->columnWidth(column);
            }
        }
        painter.setFont(screenSized(view->font()));
        for (int i = 0; i < layout.rowsPerPage; ++i) {
            const int index = (page - 1) * layout.rowsPerPage + i;
            if (index >= rows.size())
                break;
            const Row &row = rows[index];
            const double y = layout.rowsTop + i * rowHeight;
            double x = layout.area.left() + row.depth * view->indentation();
            for (int column = 0; column < columns; ++column) {
                const double width = list ? view->columnWidth(column) : layout.area.right() - x;
                double textX = x;
                if (column == 0) {
                    const QIcon picture = row.index.data(Qt::DecorationRole).value<QIcon>();
                    if (!picture.isNull())
                        picture.paint(
                            &painter,
                            QRect(int(x), int(y + (rowHeight - icon.height()) / 2), icon.width(), icon.height()));
                    textX += icon.width() + 4;
                }
                painter.drawText(QRectF(textX, y, width - (textX - x), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 row.index.siblingAtColumn(column).data().toString());
                x += width;
            }
        }
    }
}

} // namespace

int rowsPerPrintedPage(const QTreeView *view, const QPrinter &printer, bool list)
{
    const double rowHeight = rowHeightOf(view, displayedRows(view));
    return layOut(view, printer, printableArea(printer, view->logicalDpiX(), view->logicalDpiY()), list, rowHeight)
        .rowsPerPage;
}

void PrintTree(QTreeView *view, const QString &title, QPrinter &printer)
{
    printRows(view, title, printer, false);
}

void PrintList(QTreeView *view, const QString &title, QPrinter &printer)
{
    printRows(view, title, printer, true);
}
