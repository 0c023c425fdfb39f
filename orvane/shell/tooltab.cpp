#include "tooltab.h"

#include "hopwatch.h"
#include "ipaddressfield.h"
#include "latencygraph.h"
#include "messages.h"
#include "pagetoolview.h"
#include "printing.h"
#include "responseview.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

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

ToolTab::ToolTab(int page, TabServices services, const DialogUnits &units, std::function<EdgeMargins()> margins)
    : page_(page), services_(std::move(services)), controls_(createPageControls(page, this))
{
    new PageLayout(this, description().input, controls_, units, std::move(margins));
    connect(controls_.button, &QPushButton::clicked, this, &ToolTab::press);
    if (controls_.tree)
        connect(&controls_.tree->log(), &RunLog::recordLanded, services_.results,
                [feed = services_.results, page](const LogLine *line) {
                    emit feed->recordLanded(page, line, line->record());
                });
    if (controls_.graph)
        connectGraph();
}

const ToolEntry &ToolTab::description() const
{
    return toolEntry(page_);
}

ToolState &ToolTab::tool() const
{
    return services_.state->tools[page_];
}

ToolContext ToolTab::contextFor(ToolView &view) const
{
    return {tool(), services_.state->options, *services_.icmp, *services_.localHostName, view};
}

std::shared_ptr<PageToolView> ToolTab::makeView()
{
    return std::make_shared<PageToolView>(services_.bridge, services_.state, page_, controls_);
}

void ToolTab::press()
{
    if (description().start == StartPolicy::StartStop && tool().stopOffered) {
        controls_.button->setEnabled(false);
        tool().keepGoing = 0;
        return;
    }
    startOnTyped();
}

bool ToolTab::startOnTyped()
{
    if (!acceptTarget())
        return false;
    startWorker();
    return true;
}

bool ToolTab::acceptTarget()
{
    // The Scanner never probes an address that was not typed.
    if (controls_.address && controls_.address->altered()) {
        showMessage(window(), QString::fromLatin1(kAddressRefusal));
        return false;
    }
    const QString typed = controls_.address ? controls_.address->text()
        : controls_.box                     ? controls_.box->currentText()
                                            : QString();
    const TargetVerdict verdict = checkTarget(page_, typed, services_.state->options);
    if (!verdict.refusal.isEmpty()) {
        showMessage(window(), verdict.refusal);
        return false;
    }
    tool().target = verdict.target;
    if (const auto transcriptStart = toolEntry(page_).transcriptStart)
        appendTranscript(tool().responseText, controls_.text, transcriptStart(tool().target));
    return true;
}

void ToolTab::startWorker()
{
    const ToolWorker worker = toolEntry(page_).worker;
    if (!worker)
        return;
    // The button goes at once, so a second press can never start a second run.
    controls_.button->setEnabled(false);
    if (description().view == ViewKind::List)
        controls_.tree->startAfresh();
    // A new trace shows its lines; a watch takes the view once the route is known.
    tool().watch = controls_.watchBox && controls_.watchBox->isChecked();
    tool().watchRounds = 0;
    if (controls_.watchView)
        controls_.showWatch(false);
    tool().running = 1;

    // Lists and texts of the options go to the worker as copies taken here.
    const OptionValues &options = services_.state->options;
    const bool started =
        startWorkerThread([worker, view = makeView(), state = services_.state, icmp = *services_.icmp,
                           hostName = *services_.localHostName, whois = options.whois,
                           services = options.services.services, scanPorts = options.scanner.tcpPorts, page = page_] {
            ToolContext ctx{state->tools[page], state->options, icmp, hostName, *view, whois, services, scanPorts};
            worker(ctx);
        });
    if (!started) { // out of threads: the page stays as it was
        tool().running = 0;
        controls_.button->setEnabled(true);
    }
}

PageContents ToolTab::contents() const
{
    PageContents counts;
    counts.running = tool().running;
    counts.history = controls_.box ? controls_.box->count() : 0;
    counts.view = controls_.tree ? controls_.tree->log().runCount() : static_cast<int>(tool().responseText.size());
    return counts;
}

void ToolTab::clear()
{
    if (controls_.box) {
        controls_.box->clear();
        controls_.box->clearEditText();
    }
    if (controls_.tree)
        controls_.tree->log().clear();
    if (controls_.text) {
        controls_.text->clear();
        tool().responseText.clear();
    }
    if (controls_.address)
        controls_.address->clear();
}

QByteArray ToolTab::exportAs(ExportFormat format) const
{
    // What the user reads is what is saved: a watched route's table while it is shown.
    PageOutput shown;
    if (controls_.shownView() == controls_.watchView)
        shown.watch = controls_.watch;
    if (controls_.tree)
        shown.log = &controls_.tree->log();
    else
        shown.transcript = &tool().responseText;
    return exportPageOutput(page_, shown, format);
}

void ToolTab::print(QPrinter &printer) const
{
    const QString title = QString::fromLatin1(description().printTitle);
    if (controls_.tree)
        controls_.tree->log().announcePending(); // a print during a run holds every line received
    switch (description().print) {
    case PrintRoutine::Tree: PrintTree(controls_.tree, title, printer); break;
    case PrintRoutine::List: PrintList(controls_.tree, title, printer); break;
    case PrintRoutine::Text: PrintTextView(controls_.text, tool().responseText, title, printer); break;
    }
}

void ToolTab::receive(const QString &text)
{
    if (controls_.address)
        controls_.address->setText(text);
    else if (controls_.box)
        controls_.box->setEditText(text);
}

void ToolTab::addMenuItems(QMenu *) {}

QStringList ToolTab::historyItems() const
{
    QStringList items;
    for (int i = 0; controls_.box && i < controls_.box->count(); ++i)
        items.append(controls_.box->itemText(i));
    return items;
}

void ToolTab::setHistoryItems(const QStringList &items)
{
    if (!controls_.box)
        return;
    controls_.box->addItems(items);
    controls_.box->setCurrentIndex(-1);
}

void ToolTab::connectGraph()
{
    connect(controls_.tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &ToolTab::refreshGraph);
    graphRefresh_ = new QTimer(this);
    graphRefresh_->setSingleShot(true);
    graphRefresh_->setInterval(kGraphRefreshMs);
    connect(graphRefresh_, &QTimer::timeout, this, &ToolTab::refreshGraph);
    // Every line's record as it lands: the graph grows while the run goes on.
    connect(services_.results, &ResultFeed::recordLanded, this, [this](int page) {
        if (page == page_ && !graphRefresh_->isActive())
            graphRefresh_->start();
    });
    if (!controls_.watchView)
        return;
    // A watched route: the chosen hop's probes over time, as they come.
    connect(controls_.watchView->selectionModel(), &QItemSelectionModel::currentChanged, this, &ToolTab::refreshGraph);
    auto *watchPending = new QTimer(this);
    watchPending->setSingleShot(true);
    watchPending->setInterval(kWatchGraphRefreshMs);
    connect(watchPending, &QTimer::timeout, this, &ToolTab::refreshGraph);
    connect(controls_.watch, &QAbstractItemModel::dataChanged, watchPending, [watchPending] {
        if (!watchPending->isActive())
            watchPending->start();
    });
    connect(controls_.watch, &QAbstractItemModel::modelReset, graphRefresh_, [this] { graphRefresh_->start(); });
}

void ToolTab::showGraph(bool shown)
{
    if (!controls_.graph)
        return;
    controls_.graph->setVisible(shown);
    layout()->setGeometry(rect()); // the view takes the room back, or gives it
    refreshGraph();
}

void ToolTab::refreshGraph()
{
    if (!controls_.graph || controls_.graph->isHidden())
        return;
    if (controls_.shownView() == controls_.watchView) {
        const int current = controls_.watchView->currentIndex().row();
        const int row = current >= 0 ? current : controls_.watch->hopCount() - 1; // the target's hop
        controls_.graph->setAxis(LatencyAxis::EchoNumber);
        controls_.graph->showSamples(row >= 0 ? hopSamples(controls_.watch->hop(row)) : LatencySamples{});
        return;
    }
    controls_.graph->setAxis(graphAxis(page_));
    const RunLog &log = controls_.tree->log();
    const LogLine *current = controls_.tree->currentLine();
    const LogLine *run = current ? current->run() : log.runCount() > 0 ? log.run(log.runCount() - 1) : nullptr;
    QList<LineRecord> records;
    const int count = run ? run->childCount() : 0;
    for (int i = std::max(0, count - kGraphLines); i < count; ++i)
        records.append(run->child(i)->record());
    controls_.graph->showSamples(latencySamples(records, controls_.graph->axis()));
}
