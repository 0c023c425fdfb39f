#pragma once

#include <QObject>
#include <QString>

class CMainDlg;
class QAction;
class QActionGroup;
class QMenu;
class QPoint;

// The context menus of the pages' views: the other tools, the window's File
// commands mirrored, Copy, View, Send To and a page's own items. They keep
// the text of the last line a menu could use, for Send To, View and
// Synchronize.
class ViewMenus : public QObject {
    Q_OBJECT
public:
    // The window's commands a context menu mirrors.
    struct Mirrored {
        QActionGroup *tools;
        QAction *print;
        QMenu *clear;
        QAction *options;
    };
    ViewMenus(CMainDlg *window, const Mirrored &mirrored);

    // The menu a right-click at (viewport coordinates) makes: it takes the line there.
    QMenu *menuFor(int page, const QPoint &at);
    // Send To: the text of the last usable line into a page's input.
    void sendTo(int page);
    // View: that text as a web address in the user's browser.
    void viewHost();
    QString sendToText() const { return text_; }
    QString sendToAddress() const { return address_; }

private:
    void addTextItems(QMenu *menu, int page);
    void addLineItems(QMenu *menu, int page, const QPoint &at);

    CMainDlg *window_;
    Mirrored mirrored_;
    QString text_;
    QString address_; // the bracketed address of a Trace line
};
