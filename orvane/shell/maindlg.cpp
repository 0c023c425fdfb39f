#include "maindlg.h"

#include "icmpstartup.h"
#include "ipaddressfield.h"
#include <QCheckBox>
#include <QTreeView>
#include "localinfo.h"
#include "lookuptool.h"
#include "messages.h"
#include "pagetoolview.h"
#include "synchronize.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include "responseview.h"
#include <QVBoxLayout>

static void initResources()
{
    Q_INIT_RESOURCE(orvane);
}

namespace {

bool hasAccessKey(const QLabel *label)
{
    return label->text().contains(QLatin1Char('&'));
}

} // namespace

CMainDlg::CMainDlg(SocketLayerInfo &socketLayer, const QString &icmpLibrary, QWidget *parent)
    : QDialog(parent), socketLayer_(socketLayer), units_(font()), state_(std::make_shared<MainState>()),
      bridge_(std::make_shared<WindowBridge>(this)), settings_(pageHistoryNames())
{
    initResources();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Orvane"));
    InitMainWindow(icmpLibrary);
}

CMainDlg::~CMainDlg()
{
    // Workers still running lose their window here: release them and ask them to stop.
    bridge_->detach();
    for (ToolState &tool : state_->tools)
        tool.keepGoing = 0;
    const QString failure = SaveSettings();
    if (!failure.isEmpty())
        showMessage(nullptr,
                    QStringLiteral("Unable to save the settings to %1: %2. The changes made in this session are lost.")
                        .arg(settings_.fileName(), failure),
                    QMessageBox::Warning);
}

void CMainDlg::InitMainWindow(const QString &icmpLibrary)
{
    createPages();
    setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quorvel.Orvane"), QIcon(QStringLiteral(":/images/orvane.svg"))));
    loadIcmp(icmpLibrary);
    createMenus();
    connectLatencyGraphs();
    tabs_->setFocus();

    // The first size is the smallest: the template under the menu bar,
    // widened until every tab shows.
    QSize first = units_.toPixels(QSize(259, 167));
    first.setWidth(qMax(first.width(), tabs_->tabBar()->sizeHint().width() + 4));
    first.setHeight(first.height() + menuBar_->sizeHint().height());
    resize(first);
    setMinimumSize(first);

    auto lookupView = viewFor(PageLookup);
    lookup_ =
        std::make_unique<LookupTool>(contextFor(PageLookup, *lookupView), lookupView,
                                     [bridge = bridge_](std::function<void()> work) { bridge->post(std::move(work)); });

    pixelsPerInch_ = logicalDpiX();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const WindowSettings stored = LoadSettings();
    fillLocalInfo();

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page != currentPage_)
            SelectPage(page);
    });
    for (int page = 0; page < PageCount; ++page)
        connect(pages_[page].button, &QPushButton::clicked, this, [this, page] { onButtonPressed(page); });

    SelectPage(stored.selectedTab);
    applyPlacement(stored);
    if (!stored.placed)
        fitFirstStart();

    for (ToolState &tool : state_->tools) {
        tool.keepGoing = 1;
        tool.running = 0;
    }
}

void CMainDlg::createPages()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("1006"));
    tabs_->setIconSize(QSize(13, 13));
    layout->addWidget(tabs_);
    for (int page = 0; page < PageCount; ++page) {
        const PageDescription &description = describePage(page);
        auto *tabPage = new QWidget;
        pages_[page] = createPageControls(page, tabPage);
        new PageLayout(tabPage, description.input, pages_[page], units_, [this] { return edgeMargins(); });
        tabs_->addTab(tabPage, QIcon(QStringLiteral(":/images/tabs/%1.svg").arg(QLatin1String(description.tabImage))),
                      QString::fromLatin1(description.tabText));
    }
}

void CMainDlg::loadIcmp(const QString &icmpLibrary)
{
    icmpLoaded_ = loadIcmpOrSay(icmpLibrary, icmp_, this);
    // The close takes effect once start-up has finished.
    if (!icmpLoaded_)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void CMainDlg::fillLocalInfo()
{
    const PageControls &page = pages_[PageLocalInfo];
    page.tree->log().clear();
    const auto view = viewFor(PageLocalInfo);
    ToolContext ctx = contextFor(PageLocalInfo, *view);
    localHostName_ = ::fillLocalInfo(ctx, socketLayer_);
    page.field->setText(localHostName_);
}

ToolContext CMainDlg::contextFor(int page, ToolView &view) const
{
    return {state_->tools[page], state_->options, icmp_, localHostName_, view};
}

std::shared_ptr<PageToolView> CMainDlg::viewFor(int page)
{
    return std::make_shared<PageToolView>(bridge_, state_, page, pages_[page], &results_);
}

QWidget *CMainDlg::tabPage(int page) const
{
    return tabs_->widget(page);
}

void CMainDlg::SelectPage(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    currentPage_ = page;
    if (tabs_->currentIndex() != page)
        tabs_->setCurrentIndex(page);
    // Labels repeat their access keys from page to page: only the shown page's answer.
    for (int other = 0; other < PageCount; ++other)
        for (QLabel *label : {pages_[other].inputLabel, pages_[other].viewLabel})
            if (hasAccessKey(label))
                label->setEnabled(other == page);
    tabs_->setFocus();
    setWindowTitle(QStringLiteral("Orvane - ") + QString::fromLatin1(describePage(page).tabText));
    toolActions_->actions().at(page)->setChecked(true);
}

void CMainDlg::StartCurrentTool()
{
    const QPushButton *button = pages_[currentPage_].button;
    if (button->isEnabled())
        onButtonPressed(currentPage_);
}

EdgeMargins CMainDlg::edgeMargins() const
{
    const bool small = pixelsPerInch_ <= 96;
    return {units_.scaleReferenceX(small ? 94 : 126), units_.scaleReferenceX(small ? 11 : 14),
            units_.scaleReferenceX(small ? 10 : 14), units_.scaleReferenceY(small ? 11 : 14)};
}

void CMainDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        StartCurrentTool(); // Enter never closes the window
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes it
}

AllPageContents CMainDlg::pageContents() const
{
    AllPageContents contents;
    for (int page = 0; page < PageCount; ++page) {
        const PageControls &controls = pages_[page];
        PageContents &counts = contents[page];
        counts.running = page != PageLocalInfo && state_->tools[page].running;
        if (page == PageLocalInfo)
            continue; // its tree does not count as contents
        counts.history = controls.box ? controls.box->count() : 0;
        counts.view =
            controls.tree ? controls.tree->log().runCount() : static_cast<int>(state_->tools[page].responseText.size());
    }
    return contents;
}

void CMainDlg::onButtonPressed(int page)
{
    const PageDescription &description = describePage(page);
    const bool idle = !state_->tools[page].stopOffered;
    switch (description.start) {
    case StartPolicy::Refresh: {
        SocketLayerInfo refreshed;
        if (startSocketLayer(refreshed))
            socketLayer_ = refreshed;
        fillLocalInfo();
        return;
    }
    case StartPolicy::WindowThread:
        if (!idle)
            lookup_->stop();
        else if (acceptTarget(page))
            lookup_->start();
        return;
    case StartPolicy::StartStop:
        if (!idle) {
            stopTool(page);
            return;
        }
        break;
    case StartPolicy::StartOnce: break;
    }
    if (acceptTarget(page))
        startWorker(page);
}

bool CMainDlg::acceptTarget(int page)
{
    const PageControls &controls = pages_[page];
    // The Scanner never probes an address that was not typed.
    if (controls.address && controls.address->altered()) {
        showMessage(this, QString::fromLatin1(kAddressRefusal));
        return false;
    }
    const QString typed = controls.address ? controls.address->text()
        : controls.box                     ? controls.box->currentText()
                                           : QString();
    const TargetVerdict verdict = checkTarget(page, typed, state_->options);
    if (!verdict.refusal.isEmpty()) {
        showMessage(this, verdict.refusal);
        return false;
    }
    ToolState &tool = state_->tools[page];
    tool.target = verdict.target;
    if (const auto transcriptStart = describeTool(page).transcriptStart)
        appendTranscript(tool.responseText, controls.text, transcriptStart(tool.target));
    return true;
}

void CMainDlg::startSynchronize(const QString &server)
{
    startWorkerThread([server, state = state_, icmp = icmp_, bridge = bridge_, this] {
        SystemClock clock;
        const SynchronizeOutcome outcome = synchronizeClock(server, state->options.pingTrace, icmp, clock);
        // Shown without blocking the window; the post is dropped if the window is gone.
        bridge->post([this, outcome] {
            auto *box = new QMessageBox(outcome.success ? QMessageBox::Information : QMessageBox::Critical,
                                        QStringLiteral("Synchronize"), outcome.message, QMessageBox::Ok, this);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    });
}

void CMainDlg::startWorker(int page)
{
    const ToolWorker worker = describeTool(page).worker;
    if (!worker)
        return;
    // The button goes at once, so a second press can never start a second run.
    pages_[page].button->setEnabled(false);
    const PageControls &controls = pages_[page];
    if (describePage(page).view == ViewKind::List)
        controls.tree->startAfresh();
    // A new trace shows its lines; a watch takes the view once the route is known.
    state_->tools[page].watch = controls.watchBox && controls.watchBox->isChecked();
    state_->tools[page].watchRounds = 0;
    if (controls.watchView)
        controls.showWatch(false);
    state_->tools[page].running = 1;

    // Lists and texts of the options go to the worker as copies taken here.
    const bool started =
        startWorkerThread([worker, view = viewFor(page), state = state_, icmp = icmp_, hostName = localHostName_,
                           whois = state_->options.whois, services = state_->options.services.services,
                           scanPorts = state_->options.scanner.tcpPorts, page] {
            ToolContext ctx{state->tools[page], state->options, icmp, hostName, *view, whois, services, scanPorts};
            worker(ctx);
        });
    if (!started) { // out of threads: the page stays as it was
        state_->tools[page].running = 0;
        pages_[page].button->setEnabled(true);
    }
}

void CMainDlg::stopTool(int page)
{
    pages_[page].button->setEnabled(false);
    state_->tools[page].keepGoing = 0;
}
