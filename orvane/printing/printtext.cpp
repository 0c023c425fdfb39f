#include "pagefurniture.h"
#include "printing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QtMath>

namespace {

QFont bodyFont()
{
    QFont body = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    body.setPixelSize(13);
    return body;
}

// Text height plus leading, in logical units (screen pixels).
double lineHeightOf(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return metrics.height() + metrics.leading();
}

// Header lines: as many body lines as the title takes.
int headerLines()
{
    return qCeil(lineHeightOf(printFont(20, true)) / lineHeightOf(bodyFont()));
}

} // namespace

int linesPerPrintedPage(const QPlainTextEdit *view, const QPrinter &printer)
{
    const QRectF area = printableArea(printer, view->logicalDpiX(), view->logicalDpiY());
    return qMax(1, qFloor(area.height() / lineHeightOf(bodyFont())) - 2 * headerLines());
}

void PrintTextView(QPlainTextEdit *view, const QString &text, const QString &title, QPrinter &printer)
{
    printer.setDocName(QStringLiteral("Finger"));
    const int linesPerPage = linesPerPrintedPage(view, printer);
    QPainter painter(&printer);
    const QRectF area = setScreenMapping(painter, printer, view->logicalDpiX(), view->logicalDpiY());
    const QFont body = bodyFont();
    const double lineHeight = lineHeightOf(body);

    // The transcript, not the view: a large answer may still be arriving there.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int lineCount = lines.size();
    const int pages = qMax(1, (lineCount + linesPerPage - 1) / linesPerPage);
    PrintProgress progress(view->window(), pages);
    for (int page = 1; page <= pages; ++page) {
        if (!progress.goOn(page)) {
            printer.abort(); // where the printer can; else the pages so far
            break;
        }
        if (page > 1)
            printer.newPage();
        drawPageFurniture(painter, area, title, page, pages);
        painter.setFont(body);
        for (int i = 0; i < linesPerPage; ++i) {
            const int index = (page - 1) * linesPerPage + i;
            if (index >= lineCount)
                break;
            const QString line = lines[index].section(QLatin1Char('\r'), 0, 0);
            const QRectF at(0, (headerLines() + i) * lineHeight, area.width(), lineHeight);
            painter.drawText(at, Qt::AlignLeft | Qt::AlignTop, line);
        }
    }
}
