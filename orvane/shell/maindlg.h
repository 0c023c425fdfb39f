#pragma once

#include "dialogunits.h"
#include "icmpbinding.h"
#include "settingsstore.h"
#include "mainstate.h"
#include "socketlayer.h"
#include "toolpages.h"

#include <QDialog>
#include <QIcon>
#include <QList>

#include <memory>

class LookupTool;
class QTabWidget;
class WindowBridge;

// Orvane's one window: a tab control with ten tool pages laid over it. It owns
// every page control, the option values and the tools' per-run state.
class CMainDlg : public QDialog {
    Q_OBJECT
public:
    // icmpLibrary: where the ICMP echo library is; by default beside the program.
    explicit CMainDlg(SocketLayerInfo &socketLayer, const QString &icmpLibrary = QString(), QWidget *parent = nullptr);
    ~CMainDlg() override;

    void SelectPage(int page);
    void StartCurrentTool();
    void LayoutControls(int clientWidth, int clientHeight);
    // Distances of the inputs, buttons and views from the right and bottom edges.
    struct EdgeMargins {
        int input, button, viewRight, viewBottom;
    };
    EdgeMargins edgeMargins() const;

    // Sets the clock from a time server on a thread of its own; the outcome
    // comes as a message box captioned "Synchronize".
    void startSynchronize(const QString &server);

    // Clear: empty the current page, or every page, and delete the stored history.
    void ClearCurrentPage();
    void ClearAllPages();

    int currentPage() const { return currentPage_; }
    const PageControls &pageControls(int page) const { return pages_[page]; }
    MainState &state() { return *state_; }
    QString localHostName() const { return localHostName_; }
    bool icmpLoaded() const { return icmpLoaded_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitMainWindow(const QString &icmpLibrary);
    void loadIcmp(const QString &icmpLibrary);
    WindowSettings LoadSettings(); // applies all but the page and the placement, which it returns
    void SaveSettings();
    void applyPlacement(const WindowSettings &placement);
    void clearPage(int page);
    void fillLocalInfo();
    ToolContext contextFor(int page, ToolView &view) const;
    void onButtonPressed(int page);
    bool acceptTarget(int page, const QString &refusal);
    void startWorker(int page);
    void startTextQuery(int page);
    void stopTool(int page);

    SocketLayerInfo &socketLayer_;
    DialogUnits units_;
    std::shared_ptr<MainState> state_;
    std::shared_ptr<WindowBridge> bridge_;
    IcmpFunctions icmp_;
    bool icmpLoaded_ = false;
    QTabWidget *tabs_ = nullptr;
    PageControls pages_[PageCount];
    QList<QIcon> responseImages_;
    int currentPage_ = -1;
    int pixelsPerInch_ = 96;
    QString localHostName_;
    SettingsStore settings_;
    std::unique_ptr<LookupTool> lookup_;
};
