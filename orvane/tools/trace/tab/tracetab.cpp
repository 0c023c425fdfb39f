#include "tracetab.h"

#include "hopwatch.h"
#include "latencygraph.h"
#include "pagetoolview.h"
#include "tracetool.h"
#include "windowbridge.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A watch's graph spans an hour: once a second is as often as the eye needs,
// and a chart redrawn for every batch of probes would cost more than the watch.
constexpr int kWatchGraphRefreshMs = 1000;

// The page as the trace's worker sees it: a watched route's rows go to the tab's table.
class TraceToolView : public PageToolView {
public:
    TraceToolView(TraceTab *tab, std::shared_ptr<WindowBridge> bridge, std::shared_ptr<MainState> state, int page,
                  const PageControls &controls)
        : PageToolView(std::move(bridge), std::move(state), page, controls), tab_(tab)
    {
    }

    void watchStarted(const WatchHeader &header, int hops) override
    {
        bridge()->call([&] {
            TraceTab *tab = tab_;
            if (!tab)
                return;
            tab->watch()->start(header, hops);
            tab->showWatch(true);
        });
    }

    void watchProbes(const std::vector<HopProbe> &probes, int roundsEnded) override
    {
        bridge()->call([&] {
            TraceTab *tab = tab_;
            if (!tab)
                return;
            tab->watch()->add(probes);
            for (int i = 0; i < roundsEnded; ++i)
                tab->watch()->endRound();
        });
    }

private:
    QPointer<TraceTab> tab_;
};

} // namespace

void TraceTab::addControls()
{
    watchBox_ = new QCheckBox(QStringLiteral("&Watch"), this);
    watchBox_->setToolTip(
        QStringLiteral("Once the route is known, keep probing every hop and show each one's loss and round trips"));
    watch_ = new HopWatch(this);
    watchView_ = new QTreeView(this);
    watchView_->setModel(watch_);
    watchView_->setRootIsDecorated(false);
    watchView_->setUniformRowHeights(true);
    watchView_->setAccessibleName(QStringLiteral("Route watch"));
    // The verdict under the table, where it is seen while and after watching.
    verdict_ = new QLabel(this);
    verdict_->setAccessibleName(QStringLiteral("Watch verdict"));
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    watchPlace_ = new QWidget(this);
    auto *column = new QVBoxLayout(watchPlace_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(watchView_, 1);
    column->addWidget(verdict_);
    watchPlace_->hide();
    editControls().besideButton = watchBox_;
    editControls().otherView = watchPlace_;
    QWidget::setTabOrder(controls().input, watchBox_);
    QWidget::setTabOrder(watchBox_, controls().button);

    // A watched route: the chosen hop's probes over time, as they come.
    connect(watchView_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TraceTab::refreshGraph);
    auto *watchPending = new QTimer(this);
    watchPending->setSingleShot(true);
    watchPending->setInterval(kWatchGraphRefreshMs);
    connect(watchPending, &QTimer::timeout, this, &TraceTab::refreshGraph);
    connect(watch_, &QAbstractItemModel::dataChanged, watchPending, [watchPending] {
        if (!watchPending->isActive())
            watchPending->start();
    });
    connect(watch_, &QAbstractItemModel::modelReset, this, &TraceTab::refreshGraphSoon);
    const auto judge = [this] { verdict_->setText(watch_->lossSummary()); };
    connect(watch_, &QAbstractItemModel::dataChanged, verdict_, judge);
    connect(watch_, &QAbstractItemModel::modelReset, verdict_, judge);
}

std::shared_ptr<PageToolView> TraceTab::makeView()
{
    return std::make_shared<TraceToolView>(this, services().bridge, services().state, page(), controls());
}

// A new trace shows its lines; a watch takes the view once the route is known.
void TraceTab::beforeRun()
{
    tool().request = TraceRequest{watchBox_->isChecked(), 0};
    showWatch(false);
}

bool TraceTab::watchShown() const
{
    return !watchPlace_->isHidden();
}

void TraceTab::showWatch(bool shown)
{
    watchPlace_->setVisible(shown);
    controls().view->setVisible(!shown);
    controls().viewLabel->setBuddy(shown ? static_cast<QWidget *>(watchView_) : controls().view);
}

// What the user reads is what is saved: a watched route's table while it is shown.
PageOutput TraceTab::shownOutput() const
{
    PageOutput shown = ToolTab::shownOutput();
    if (watchShown())
        shown.watch = watch_;
    return shown;
}

void TraceTab::refreshGraph()
{
    LatencyGraph *graph = controls().graph;
    if (!watchShown() || graph->isHidden())
        return ToolTab::refreshGraph();
    const int current = watchView_->currentIndex().row();
    const int row = current >= 0 ? current : watch_->hopCount() - 1; // the target's hop
    graph->setAxis(LatencyAxis::EchoNumber);
    graph->showSamples(row >= 0 ? hopSamples(watch_->hop(row), watch_->events()) : LatencySamples{});
}

ToolTab *makeTraceTab(const TabArgs &args)
{
    return new TraceTab(args);
}
