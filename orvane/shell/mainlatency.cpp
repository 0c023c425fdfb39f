// The latency graphs of the Ping and Trace pages: which run they show and
// whether they are shown at all.

#include "maindlg.h"

#include "hopwatch.h"
#include "latencygraph.h"

#include <QTreeView>

#include <QAction>
#include <QTimer>
#include "responseview.h"

#include <algorithm>

namespace {
// Records may land thousands of times a second: the graph follows them at most this often.
constexpr int kGraphRefreshMs = 100;
// A watch's graph spans an hour: once a second is as often as the eye needs,
// and a chart redrawn for every batch of probes would cost more than the watch.
constexpr int kWatchGraphRefreshMs = 1000;
// A run's latest lines only: a real run has at most 50 echoes or 100 hops,
// but a tab may be fed far more, and the graph must stay cheap.
constexpr int kGraphLines = 2000;
} // namespace

void CMainDlg::connectLatencyGraphs()
{
    for (int page = 0; page < PageCount; ++page) {
        if (!pages_[page].graph)
            continue;
        connect(pages_[page].tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, page] { refreshLatencyGraph(page); });
        auto *pending = new QTimer(this);
        pending->setSingleShot(true);
        pending->setInterval(kGraphRefreshMs);
        connect(pending, &QTimer::timeout, this, [this, page] { refreshLatencyGraph(page); });
        graphRefresh_[page] = pending;
        if (const PageControls &controls = pages_[page]; controls.watchView) {
            // A watched route: the chosen hop's probes over time, as they come.
            connect(controls.watchView->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this, page] { refreshLatencyGraph(page); });
            auto *watchPending = new QTimer(this);
            watchPending->setSingleShot(true);
            watchPending->setInterval(kWatchGraphRefreshMs);
            connect(watchPending, &QTimer::timeout, this, [this, page] { refreshLatencyGraph(page); });
            connect(controls.watch, &QAbstractItemModel::dataChanged, watchPending, [watchPending] {
                if (!watchPending->isActive())
                    watchPending->start();
            });
            connect(controls.watch, &QAbstractItemModel::modelReset, pending, [pending] { pending->start(); });
        }
    }
    // Every line's record as it lands: the graph grows while the run goes on.
    connect(&results_, &ResultFeed::recordLanded, this, [this](int page) {
        if (QTimer *pending = graphRefresh_[page]; pending && !pending->isActive())
            pending->start();
    });
}

void CMainDlg::refreshLatencyGraph(int page)
{
    const PageControls &controls = pages_[page];
    if (!controls.graph || controls.graph->isHidden())
        return;
    if (controls.shownView() == controls.watchView) {
        const int current = controls.watchView->currentIndex().row();
        const int row = current >= 0 ? current : controls.watch->hopCount() - 1; // the target's hop
        controls.graph->setAxis(LatencyAxis::EchoNumber);
        controls.graph->showSamples(row >= 0 ? hopSamples(controls.watch->hop(row)) : LatencySamples{});
        return;
    }
    controls.graph->setAxis(graphAxis(page));
    const RunLog &log = controls.tree->log();
    const LogLine *current = controls.tree->currentLine();
    const LogLine *run = current ? current->run() : log.runCount() > 0 ? log.run(log.runCount() - 1) : nullptr;
    QList<LineRecord> records;
    const int count = run ? run->childCount() : 0;
    for (int i = std::max(0, count - kGraphLines); i < count; ++i)
        records.append(run->child(i)->record());
    controls.graph->showSamples(latencySamples(records, controls.graph->axis()));
}

void CMainDlg::showLatencyGraphs(bool shown)
{
    if (latencyGraphAction_->isChecked() != shown)
        latencyGraphAction_->setChecked(shown); // comes back here through its signal
    for (int page = 0; page < PageCount; ++page) {
        if (!pages_[page].graph)
            continue;
        pages_[page].graph->setVisible(shown);
        QWidget *tab = tabPage(page);
        tab->layout()->setGeometry(tab->rect()); // the view takes the room back, or gives it
        refreshLatencyGraph(page);
    }
}
