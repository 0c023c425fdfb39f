#pragma once

#include "dialogunits.h"
#include "icmpbinding.h"
#include "mainstate.h"
#include "menustate.h"
#include "pagelayout.h"
#include "runlogexport.h"
#include "toolpages.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class PageToolView;
class QMenu;
class QPrinter;
class QTimer;
class ResultFeed;
class ToolView;
class WindowBridge;
struct SocketLayerInfo;
struct ToolContext;

// What every tab shares with the window: the tools' state, the way back to
// the window thread, the feed of landed records, the ICMP operations and
// the local host's name (Local Info's to set).
struct TabServices {
    std::shared_ptr<MainState> state;
    std::shared_ptr<WindowBridge> bridge;
    ResultFeed *results = nullptr;
    const IcmpFunctions *icmp = nullptr;
    QString *localHostName = nullptr;
};

// One tool page on its tab: its controls, its run and what the window's
// commands ask of it. Pages with rules of their own derive from it.
class ToolTab : public QWidget {
    Q_OBJECT
public:
    ToolTab(int page, TabServices services, const DialogUnits &units, std::function<EdgeMargins()> margins);

    int page() const { return page_; }
    const ToolEntry &description() const;
    const PageControls &controls() const { return controls_; }

    // What the page shows before its button is first pressed.
    virtual void prepare() {}
    // The page's button: a start or a stop, as the page's rule says.
    virtual void press();
    // Starts a run on the target the page holds; false after saying why not.
    bool startOnTyped();
    // What the page holds now, for the menus' rules.
    virtual PageContents contents() const;
    // Empties the view, the history box and the typed target.
    void clear();
    // What the user reads now, in one of Save As's formats.
    QByteArray exportAs(ExportFormat format) const;
    void print(QPrinter &printer) const;
    // Send To: text into the page's input; the history stays as it is.
    void receive(const QString &text);
    // Items of the view's context menu that only this page has.
    virtual void addMenuItems(QMenu *menu);
    QStringList historyItems() const;
    void setHistoryItems(const QStringList &items);

    // The latency graph (Ping, Trace): shown or hidden, and redrawn for the
    // current line's run, else the last run, else the watched hop.
    void showGraph(bool shown);
    void refreshGraph();

protected:
    ToolState &tool() const;
    ToolContext contextFor(ToolView &view) const;
    std::shared_ptr<PageToolView> makeView();
    const TabServices &services() const { return services_; }
    bool acceptTarget();
    void startWorker();

private:
    void connectGraph();

    int page_;
    TabServices services_;
    PageControls controls_;
    QTimer *graphRefresh_ = nullptr;
};

// The tab of a page, of the class its rules need. socketLayer: Local Info's
// to show and refresh.
ToolTab *createToolTab(int page, const TabServices &services, const DialogUnits &units,
                       std::function<EdgeMargins()> margins, SocketLayerInfo &socketLayer);
