#pragma once

#include "dialogunits.h"
#include "icmpbinding.h"
#include "mainstate.h"
#include "menustate.h"
#include "pagelayout.h"
#include "runlogexport.h"
#include "pagetoolview.h"
#include "settingsstore.h"
#include "socketlayer.h"
#include "toolpages.h"
#include "tooltab.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QPrinter;
class QTabWidget;
class QTimer;
class ViewMenus;
class WindowBridge;

// Orvane's one window: a menu bar over a tab control whose ten tabs each hold
// a tool page (a ToolTab, which owns the page's controls and its runs). The
// window holds the option values and the tools' state the pages share.
class CMainDlg : public QDialog {
    Q_OBJECT
public:
    // icmpLibrary: where the ICMP echo library is; by default beside the program.
    explicit CMainDlg(SocketLayerInfo &socketLayer, const QString &icmpLibrary = QString(), QWidget *parent = nullptr);
    ~CMainDlg() override;

    void SelectPage(int page);
    void StartCurrentTool();
    // Every line's record as it lands, on the window thread.
    ResultFeed &results() { return results_; }
    EdgeMargins edgeMargins() const;

    // Sets the clock from a time server on a thread of its own; the outcome
    // comes as a message box captioned "Synchronize".
    void startSynchronize(const QString &server);

    // Clear: empty the current page, or every page, and delete the stored history.
    void ClearCurrentPage();
    void ClearAllPages();

    // The "Options" sheet, modal, opening on the page that matches the current tab.
    void openOptions();

    // The context menu of a page's view as a right-click at (viewport
    // coordinates) makes it: it takes the line there for Send To and View.
    QMenu *contextMenu(int page, const QPoint &at);
    // The text the last usable line gave for Send To, View and Synchronize.
    QString sendToText() const;
    // A page's output into fileName, in the format its extension asks for
    // (else chosen), written whole or not at all; false after saying why.
    bool savePage(int page, const QString &fileName, ExportFormat chosen);
    // The same onto a printer chosen already.
    void printPage(int page, QPrinter &printer);

    // What every page holds now, for the menus' rules.
    AllPageContents pageContents() const;
    // Sets the enabled state of the commands that depend on the pages; run
    // whenever a menu that shows them opens.
    void updateCommandStates();

    // The Ping and Trace pages' latency graphs shown (View ▸ Latency Graph) or not.
    void showLatencyGraphs(bool shown);
    QAction *latencyGraphAction() const { return latencyGraphAction_; }

    int currentPage() const { return currentPage_; }
    const PageControls &pageControls(int page) const { return pageTabs_[page]->controls(); }
    ToolTab *tabPage(int page) const { return pageTabs_[page]; }
    QMenuBar *menuBar() const { return menuBar_; }
    MainState &state() { return *state_; }
    QString localHostName() const { return localHostName_; }
    bool icmpLoaded() const { return icmpLoaded_; }

    // Esc, the close button and File ▸ Exit: while a run is under way or a
    // watched route is shown, only after asking.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void InitMainWindow(const QString &icmpLibrary);
    void createPages();
    void createMenus();
    void createFileMenu();
    void loadIcmp(const QString &icmpLibrary);
    WindowSettings LoadSettings(); // applies all but the page and the placement, which it returns
    // Empty when saved, else why not.
    QString SaveSettings();

    SocketLayerInfo &socketLayer_;
    DialogUnits units_;
    std::shared_ptr<MainState> state_;
    ResultFeed results_; // before bridge_: requests in flight may still report to it
    std::shared_ptr<WindowBridge> bridge_;
    IcmpFunctions icmp_;
    bool icmpLoaded_ = false;
    QMenuBar *menuBar_ = nullptr;
    QAction *clearCurrentAction_ = nullptr;
    QAction *clearAllAction_ = nullptr;
    QMenu *clearMenu_ = nullptr;
    QActionGroup *toolActions_ = nullptr;
    QAction *optionsAction_ = nullptr;
    QAction *printAction_ = nullptr;
    QAction *latencyGraphAction_ = nullptr;
    ViewMenus *viewMenus_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    ToolTab *pageTabs_[PageCount] = {};
    int currentPage_ = -1;
    int pixelsPerInch_ = 96;
    QString localHostName_;
    SettingsStore settings_;
};
