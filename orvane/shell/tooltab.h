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
class ResponseView;
class ResultFeed;
class ToolView;
class WindowBridge;
struct SocketLayerInfo;
struct ToolContext;
struct WindowSettings;

// What every tab shares with the window: the tools' state, the way back to
// the window thread, the feed of landed records, the ICMP operations and
// the local host's name (Local Info's to set).
struct TabServices {
    std::shared_ptr<MainState> state;
    std::shared_ptr<WindowBridge> bridge;
    ResultFeed *results = nullptr;
    const IcmpFunctions *icmp = nullptr;
    QString *localHostName = nullptr;
    SocketLayerInfo *socketLayer = nullptr; // Local Info's to show and refresh
};

// What a tab is made with.
struct TabArgs {
    int page;
    TabServices services;
    DialogUnits units;
    std::function<EdgeMargins()> margins;
};

// One tool page on its tab: its controls, its run and what the window's
// commands ask of it, built from the tool's entry. A tool whose page does
// more derives from it in its folder (orvane/tools/NAME/tab/).
class ToolTab : public QWidget {
    Q_OBJECT
public:
    explicit ToolTab(const TabArgs &args);

    int page() const { return page_; }
    const ToolEntry &entry() const;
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
    virtual void clear();
    // What the user reads now, in one of Save As's formats.
    QByteArray exportAs(ExportFormat format) const;
    void print(QPrinter &printer) const;
    // Send To: text into the page's input (address: the bracketed address of
    // a Trace line, where there is one); the history stays as it is.
    virtual void receive(const QString &text, const QString &address);
    // Items of the view's context menu that only this page has.
    virtual void addMenuItems(QMenu *) {}
    QStringList historyItems() const;
    void setHistoryItems(const QStringList &items);
    // The page's part of the window's stored settings.
    virtual void loadWindowSettings(const WindowSettings &) {}
    virtual void saveWindowSettings(WindowSettings &) const {}

    // The latency graph: shown or hidden, and redrawn for the current line's
    // run, else the last run.
    void showGraph(bool shown);
    virtual void refreshGraph();

    // Makes the page's controls and lays them out; once, right after construction.
    void build();

protected:
    PageControls &editControls() { return controls_; }
    ToolState &tool() const;
    ToolContext contextFor(ToolView &view) const;
    virtual std::shared_ptr<PageToolView> makeView();
    const TabServices &services() const { return services_; }
    // The text typed as the run's target.
    virtual QString typed() const;
    virtual bool acceptTarget();
    // Just before a worker starts, on the window thread.
    virtual void beforeRun() {}
    void startWorker();
    // What Save As writes and what the graph shows, as the page holds them now.
    virtual PageOutput shownOutput() const;
    // A page's own controls; the common ones are made.
    virtual void addControls() {}
    // The input and the view: a history box (or a read-only field), and a
    // tree or a transcript, unless the page makes its own.
    virtual QWidget *createInput();
    virtual QWidget *createView();
    // A tree or list made for the page: its run log becomes the page's, with
    // the pictures, Ctrl+C and row heights every response view has.
    ResponseView *adoptResponseView(ResponseView *view);
    // Redraws the graph soon; records may land thousands of times a second.
    void refreshGraphSoon();

private:
    void connectGraph();

    int page_;
    TabServices services_;
    DialogUnits units_;
    std::function<EdgeMargins()> margins_;
    PageControls controls_;
    QTimer *graphRefresh_ = nullptr;
};

// The tab of a page, of the class its tool's folder makes.
ToolTab *createToolTab(const TabArgs &args);

// Each tool's folder gives its tab's maker (NAME/tab/).
#define ORVANE_DECLARE_PAGE(name) ToolTab *make##name##Tab(const TabArgs &args);
ORVANE_TOOLS(ORVANE_DECLARE_PAGE)
#undef ORVANE_DECLARE_PAGE
