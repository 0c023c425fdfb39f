#include "tooltab.h"

#include "labelname.h"
#include "linestext.h"
#include "latencygraph.h"
#include "messages.h"
#include "pagetoolview.h"
#include "printing.h"
#include "responseview.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {
// Records may land thousands of times a second: the graph follows them at most this often.
constexpr int kGraphRefreshMs = 100;
// A run's latest lines only: a real run has at most 50 echoes or 100 hops,
// but a tab may be fed far more, and the graph must stay cheap.
constexpr int kGraphLines = 2000;
} // namespace

ToolTab::ToolTab(const TabArgs &args)
    : page_(args.page), services_(args.services), units_(args.units), margins_(args.margins)
{
}

void ToolTab::build()
{
    const ToolEntry &description = entry();
    controls_.inputLabel = new QLabel(QString::fromLatin1(description.inputLabel), this);
    controls_.input = createInput();
    controls_.viewLabel = new QLabel(QString::fromLatin1(description.viewLabel), this);
    controls_.view = createView();
    controls_.button = new QPushButton(QString::fromLatin1(description.buttonCaption), this);
    controls_.button->setAutoDefault(false); // Enter starts the tool through the window

    controls_.inputLabel->setBuddy(controls_.input);
    controls_.viewLabel->setBuddy(controls_.view);
    // Views and boxes do not take their names from a buddy label: say them.
    const QString inputName = labelAsName(QString::fromLatin1(description.inputLabel));
    controls_.input->setAccessibleName(inputName);
    if (controls_.box)
        controls_.box->lineEdit()->setAccessibleName(inputName);
    controls_.view->setAccessibleName(labelAsName(QString::fromLatin1(description.viewLabel)));
    if (description.graph != LatencyGraphKind::None)
        controls_.graph = new LatencyGraph(graphAxis(page_), this);
    addControls();

    int id = description.firstControlId;
    for (QWidget *widget : controls_.widgets())
        widget->setObjectName(QString::number(id++));

    new PageLayout(this, description.input, controls_, units_, margins_);
    connect(controls_.button, &QPushButton::clicked, this, &ToolTab::press);
    if (controls_.tree)
        connect(&controls_.tree->log(), &RunLog::recordLanded, services_.results,
                [feed = services_.results, page = page_](const LogLine *line) {
                    emit feed->recordLanded(page, line, line->record());
                });
    if (controls_.graph)
        connectGraph();
}

QWidget *ToolTab::createInput()
{
    if (entry().input != InputKind::HistoryBox) {
        auto *field = new QLineEdit(this);
        field->setReadOnly(true);
        return field;
    }
    controls_.box = new QComboBox(this);
    controls_.box->setEditable(true);
    controls_.box->setInsertPolicy(QComboBox::NoInsert);
    controls_.box->setDuplicatesEnabled(true);
    controls_.box->setMaxVisibleItems(8);
    return controls_.box;
}

QWidget *ToolTab::createView()
{
    if (entry().view == ViewKind::Text) {
        controls_.text = new QPlainTextEdit(this);
        controls_.text->setReadOnly(true);
        controls_.text->setLineWrapMode(QPlainTextEdit::NoWrap);
        controls_.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        controls_.text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        return controls_.text;
    }
    // A tree's header is hidden, but a screen reader still meets its one
    // column: it bears the view's name.
    ResponseView *tree =
        adoptResponseView(new ResponseView({labelAsName(QString::fromLatin1(entry().viewLabel))}, this));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false); // buttons and lines below the top lines only
    return tree;
}

ResponseView *ToolTab::adoptResponseView(ResponseView *view)
{
    controls_.tree = view;
    view->setIconSize(QSize(18, 18));
    // Ctrl+C copies the selected lines, as the view's menu does.
    connect(new QShortcut(QKeySequence::Copy, view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, view, [view] { QGuiApplication::clipboard()->setText(selectedLinesAsText(view)); });
    // Every line is one line high; a changed line then needs no new measuring.
    view->setUniformRowHeights(true);
    return view;
}

const ToolEntry &ToolTab::entry() const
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
    if (entry().start == StartPolicy::StartStop && tool().stopOffered) {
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

QString ToolTab::typed() const
{
    return controls_.box ? controls_.box->currentText() : QString();
}

bool ToolTab::acceptTarget()
{
    const TargetVerdict verdict = checkTarget(page_, typed(), services_.state->options);
    if (!verdict.refusal.isEmpty()) {
        showMessage(window(), verdict.refusal);
        return false;
    }
    tool().target = verdict.target;
    if (const auto transcriptStart = entry().transcriptStart)
        appendTranscript(tool().responseText, controls_.text, transcriptStart(tool().target));
    return true;
}

void ToolTab::startWorker()
{
    const ToolWorker worker = entry().worker;
    // The button goes at once, so a second press can never start a second run.
    controls_.button->setEnabled(false);
    beforeRun();
    tool().running = 1;

    // Lists and texts of the options go to the worker as copies taken here.
    const bool started = startWorkerThread([worker, view = makeView(), state = services_.state, icmp = *services_.icmp,
                                            hostName = *services_.localHostName,
                                            lists = copyLists(services_.state->options), page = page_] {
        ToolContext ctx{state->tools[page], state->options, icmp, hostName, *view, lists};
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
}

PageOutput ToolTab::shownOutput() const
{
    PageOutput shown;
    if (controls_.tree)
        shown.log = &controls_.tree->log();
    else
        shown.transcript = &tool().responseText;
    return shown;
}

QByteArray ToolTab::exportAs(ExportFormat format) const
{
    return exportPageOutput(page_, shownOutput(), format);
}

void ToolTab::print(QPrinter &printer) const
{
    const QString title = QString::fromLatin1(entry().printTitle);
    if (controls_.tree)
        controls_.tree->log().announcePending(); // a print during a run holds every line received
    switch (entry().print) {
    case PrintRoutine::Tree: PrintTree(controls_.tree, title, printer); break;
    case PrintRoutine::List: PrintList(controls_.tree, title, printer); break;
    case PrintRoutine::Text: PrintTextView(controls_.text, tool().responseText, title, printer); break;
    }
}

void ToolTab::receive(const QString &text, const QString &)
{
    if (controls_.box)
        controls_.box->setEditText(text);
}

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
    connect(&controls_.tree->log(), &RunLog::recordLanded, this, &ToolTab::refreshGraphSoon);
}

void ToolTab::refreshGraphSoon()
{
    if (graphRefresh_ && !graphRefresh_->isActive())
        graphRefresh_->start();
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

ToolTab *createToolTab(const TabArgs &args)
{
#define ORVANE_PAGE_MAKER(name) make##name##Tab,
    static ToolTab *(*const makers[])(const TabArgs &) = {ORVANE_TOOLS(ORVANE_PAGE_MAKER)};
#undef ORVANE_PAGE_MAKER
    ToolTab *tab = makers[args.page](args);
    tab->build();
    return tab;
}
