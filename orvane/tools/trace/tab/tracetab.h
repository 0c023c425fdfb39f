#pragma once

#include "tooltab.h"

class HopWatch;
class QCheckBox;
class QLabel;
class QTreeView;
class QTimer;

// Trace: a Watch box keeps probing every hop once the route is known; the
// watched route's table then takes the view's place, and the graph shows the
// chosen hop's probes over time.
class TraceTab : public ToolTab {
    Q_OBJECT
public:
    using ToolTab::ToolTab;

    QCheckBox *watchBox() const { return watchBox_; }
    HopWatch *watch() const { return watch_; }
    QTreeView *watchView() const { return watchView_; }
    // Where the loss begins, under the table.
    QLabel *verdict() const { return verdict_; }
    // Shows the watch's table in the view's place, or the view again; the
    // view's label (and its access key) goes to the one shown.
    void showWatch(bool shown);

    void refreshGraph() override;

protected:
    void addControls() override;
    void beforeRun() override;
    PageOutput shownOutput() const override;
    std::shared_ptr<PageToolView> makeView() override;

private:
    bool watchShown() const;

    QCheckBox *watchBox_ = nullptr;
    HopWatch *watch_ = nullptr;
    QTreeView *watchView_ = nullptr;
    QLabel *verdict_ = nullptr;
    QWidget *watchPlace_ = nullptr; // the table with the verdict under it
};
