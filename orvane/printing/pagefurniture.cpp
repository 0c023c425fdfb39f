#include "pagefurniture.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

QFont printFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QRectF printableArea(const QPrinter &printer, double screenDpiX, double screenDpiY)
{
    const double printerDpi = printer.resolution();
    const QRectF device = printer.pageRect(QPrinter::DevicePixel);
    return {0, 0, device.width() * screenDpiX / printerDpi, device.height() * screenDpiY / printerDpi};
}

QRectF setScreenMapping(QPainter &painter, const QPrinter &printer, double screenDpiX, double screenDpiY)
{
    painter.scale(printer.resolution() / screenDpiX, printer.resolution() / screenDpiY);
    return printableArea(printer, screenDpiX, screenDpiY);
}

void drawPageFurniture(QPainter &painter, const QRectF &area, const QString &title, int page, int pages)
{
    painter.setFont(printFont(20, true));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(printFont(13, false));
    painter.drawText(area, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom,
                     locale.toString(now.date(), QStringLiteral("dd-MMMM-yyyy")));
    painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, locale.toString(now.time(), QStringLiteral("HH:mm:ss")));
}

PrintProgress::PrintProgress(QWidget *window, int pages)
    : dialog_(new QProgressDialog(QStringLiteral("Printing..."), QStringLiteral("Cancel"), 0, pages, window))
{
    dialog_->setWindowTitle(QStringLiteral("Print"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(500);
}

PrintProgress::~PrintProgress()
{
    delete dialog_;
}

bool PrintProgress::goOn(int page)
{
    dialog_->setLabelText(QStringLiteral("Printing page %1 of %2...").arg(page).arg(dialog_->maximum()));
    dialog_->setValue(page - 1); // also lets the window's events through
    return !dialog_->wasCanceled();
}
