#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPrinter;
class QProgressDialog;
class QWidget;

// The fonts every routine uses: Arial, or a face with the same metrics.
QFont printFont(int pixelSize, bool bold);

// The printable area in screen pixels of the given resolution.
QRectF printableArea(const QPrinter &printer, double screenDpiX, double screenDpiY);

// Maps one logical unit onto one screen pixel of the view, as xDpi/yDpi say,
// and returns the printable area in those units.
QRectF setScreenMapping(QPainter &painter, const QPrinter &printer, double screenDpiX, double screenDpiY);

// Title at top left, "Page %d of %d" ending at the right edge, and the date
// ("%d-%B-%Y") and time ("%H:%M:%S") at the bottom, taken anew for each page.
void drawPageFurniture(QPainter &painter, const QRectF &area, const QString &title, int page, int pages);

// A job of many pages shows its progress with a Cancel button (after a
// moment, so short jobs show nothing) and lets the window go on meanwhile.
class PrintProgress {
public:
    PrintProgress(QWidget *window, int pages);
    ~PrintProgress();
    // Before each page: false once the user has cancelled.
    bool goOn(int page);

private:
    QProgressDialog *dialog_;
};
