// The latency graphs of the Ping and Trace pages: which run they show and
// whether they are shown at all.

#include "maindlg.h"

#include "latencygraph.h"

#include <QAction>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Records may land thousands of times a second: the graph follows them at most this often.
constexpr int kGraphRefreshMs = 100;
} // namespace

void CMainDlg::connectLatencyGraphs()
{
    for (int page = 0; page < PageCount; ++page) {
        if (!pages_[page].graph)
            continue;
        connect(pages_[page].tree, &QTreeWidget::currentItemChanged, this, [this, page] { refreshLatencyGraph(page); });
        auto *pending = new QTimer(this);
        pending->setSingleShot(true);
        pending->setInterval(kGraphRefreshMs);
        connect(pending, &QTimer::timeout, this, [this, page] { refreshLatencyGraph(page); });
        graphRefresh_[page] = pending;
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
    const QTreeWidget *tree = controls.tree;
    const QTreeWidgetItem *run = tree->currentItem();
    while (run && run->parent())
        run = run->parent();
    if (!run)
        run = tree->topLevelItem(tree->topLevelItemCount() - 1);
    QList<LineRecord> records;
    for (int i = 0; run && i < run->childCount(); ++i)
        records.append(run->child(i)->data(0, kRecordRole).value<LineRecord>());
    const auto axis = describePage(page).graph == LatencyGraphKind::ByHop ? LatencyAxis::Hop : LatencyAxis::EchoNumber;
    controls.graph->showSamples(latencySamples(records, axis));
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
