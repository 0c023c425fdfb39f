#include "maindlg.h"

#include "clocktools.h"
#include "dialogunits.h"
#include "localinfo.h"
#include "lookuptool.h"
#include "messages.h"
#include "pagetoolview.h"
#include "pingtool.h"
#include "synchronize.h"
#include "textquerytools.h"
#include "tracetool.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

static void initResources()
{
    Q_INIT_RESOURCE(orvane);
}

namespace {

const char *const kResponseImages[] = {"computer", "linked", "success", "failure", "detail", "progress", "crossed"};

// The worker of each page's tool; pages whose tool is not here start nothing.
ToolWorker workerFor(int page)
{
    switch (page) {
    case PagePing: return runPingTool;
    case PageTrace: return runTraceTool;
    case PageFinger: return runFingerTool;
    case PageWhois: return runWhoisTool;
    case PageDaytime: return runDaytimeTool;
    case PageTime: return runTimeTool;
    default: return nullptr;
    }
}

} // namespace

CMainDlg::CMainDlg(SocketLayerInfo &socketLayer, const QString &icmpLibrary, QWidget *parent)
    : QDialog(parent), socketLayer_(socketLayer), units_(font()), state_(std::make_shared<MainState>()),
      bridge_(std::make_shared<WindowBridge>(this))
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
    SaveSettings();
}

void CMainDlg::InitMainWindow(const QString &icmpLibrary)
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("1006"));
    for (int page = 0; page < PageCount; ++page)
        pages_[page] = createPageControls(page, this, units_);

    setWindowIcon(QIcon(QStringLiteral(":/images/orvane.svg")));
    loadIcmp(icmpLibrary);

    for (int page = 0; page < PageCount; ++page) {
        const PageSpec &spec = pageSpec(page);
        tabs_->addTab(new QWidget, QIcon(QStringLiteral(":/images/tabs/%1.svg").arg(QLatin1String(spec.tabImage))),
                      QString::fromLatin1(spec.tabText));
    }
    tabs_->setIconSize(QSize(13, 13));
    tabs_->setFocus();

    // The first size is the smallest: the template, widened until every tab shows.
    QSize first = units_.toPixels(kTemplateClientRect.size());
    first.setWidth(qMax(first.width(), tabs_->tabBar()->sizeHint().width() + 4));
    resize(first);
    setMinimumSize(first);

    for (const char *name : kResponseImages)
        responseImages_.append(QIcon(QStringLiteral(":/images/response/%1.svg").arg(QLatin1String(name))));

    auto lookupView = std::make_shared<PageToolView>(bridge_, pages_[PageLookup], responseImages_);
    lookup_ = std::make_unique<LookupTool>(contextFor(PageLookup, *lookupView), lookupView);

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

    for (ToolState &tool : state_->tools) {
        tool.keepGoing = 1;
        tool.running = 0;
    }
}

void CMainDlg::loadIcmp(const QString &icmpLibrary)
{
    const std::string path = icmpLibrary.isEmpty()
        ? icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString())
        : icmpLibrary.toStdString();
    switch (loadIcmpLibrary(path, icmp_)) {
    case IcmpLoadResult::Loaded:
        icmpLoaded_ = true;
        return;
    case IcmpLoadResult::LibraryMissing:
        showMessage(this, QStringLiteral("Unable to locate ICMP.DLL!"), QMessageBox::Critical);
        break;
    case IcmpLoadResult::FunctionMissing:
        showMessage(this, QStringLiteral("Unable to locate required API functions!"), QMessageBox::Critical);
        break;
    }
    // The close takes effect once start-up has finished.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void CMainDlg::fillLocalInfo()
{
    const PageControls &page = pages_[PageLocalInfo];
    page.tree->clear();
    PageToolView view(bridge_, page, responseImages_);
    ToolContext ctx = contextFor(PageLocalInfo, view);
    localHostName_ = ::fillLocalInfo(ctx, socketLayer_);
    page.field->setText(localHostName_);
}

ToolContext CMainDlg::contextFor(int page, ToolView &view) const
{
    return {state_->tools[page], state_->options.pingTrace, icmp_, localHostName_, view};
}

void CMainDlg::SelectPage(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    currentPage_ = page;
    if (tabs_->currentIndex() != page)
        tabs_->setCurrentIndex(page);
    for (int other = 0; other < PageCount; ++other) {
        if (other == page)
            continue;
        for (QWidget *widget : pages_[other].widgets())
            widget->hide();
        if (other != PageLocalInfo)
            pages_[other].inputLabel->setEnabled(false);
        pages_[other].viewLabel->setEnabled(false);
    }
    for (QWidget *widget : pages_[page].widgets()) {
        widget->show();
        widget->raise();
    }
    pages_[page].inputLabel->setEnabled(true);
    pages_[page].viewLabel->setEnabled(true);
    tabs_->setFocus();
    setWindowTitle(QStringLiteral("Orvane - ") + QString::fromLatin1(pageSpec(page).tabText));
}

void CMainDlg::StartCurrentTool()
{
    const QPushButton *button = pages_[currentPage_].button;
    if (button->isEnabled())
        onButtonPressed(currentPage_);
}

CMainDlg::EdgeMargins CMainDlg::edgeMargins() const
{
    const bool small = pixelsPerInch_ <= 96;
    return {units_.scaleReferenceX(small ? 94 : 126), units_.scaleReferenceX(small ? 11 : 14),
            units_.scaleReferenceX(small ? 10 : 14), units_.scaleReferenceY(small ? 11 : 14)};
}

void CMainDlg::LayoutControls(int clientWidth, int clientHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    const EdgeMargins margins = edgeMargins();
    const QRect tab = tabs_->geometry();
    tabs_->setGeometry(tab.x(), tab.y(), clientWidth - 2 * tab.x(), clientHeight - tab.y() - tab.x());
    for (const PageControls &page : pages_) {
        const QRect input = page.input->geometry();
        if (page.box || page.input == pages_[PageLocalInfo].input)
            page.input->setGeometry(input.x(), input.y(), clientWidth - input.x() - margins.input, input.height());
        const QRect button = page.button->geometry();
        page.button->move(clientWidth - button.width() - margins.button, button.y());
        const QRect view = page.view->geometry();
        page.view->setGeometry(view.x(), view.y(), clientWidth - view.x() - margins.viewRight,
                               clientHeight - view.y() - margins.viewBottom);
    }
}

void CMainDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        StartCurrentTool(); // Enter never closes the window
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes it
}

void CMainDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutControls(width(), height());
}

void CMainDlg::onButtonPressed(int page)
{
    const PageControls &controls = pages_[page];
    switch (page) {
    case PageLocalInfo: {
        SocketLayerInfo refreshed;
        if (startSocketLayer(refreshed))
            socketLayer_ = refreshed;
        fillLocalInfo();
        return;
    }
    case PageFinger:
    case PageWhois:
        startTextQuery(page);
        return;
    case PageDaytime:
    case PageTime:
        if (acceptTarget(page, QStringLiteral("Unrecognized server data!")))
            startWorker(page);
        return;
    case PageScanner:
        if (controls.button->text() != QLatin1String("Start"))
            stopTool(page);
        return;
    case PageLookup:
        if (controls.button->text() != QLatin1String("Start"))
            lookup_->stop();
        else if (acceptTarget(page, QStringLiteral("Unrecognized host data!")))
            lookup_->start();
        return;
    default:
        break;
    }
    // Ping, Trace and Services toggle between start and stop.
    if (controls.button->text() != QLatin1String(pageSpec(page).buttonCaption)) {
        stopTool(page);
        return;
    }
    if (acceptTarget(page, QStringLiteral("Unrecognized host data!")))
        startWorker(page);
}

bool CMainDlg::acceptTarget(int page, const QString &refusal)
{
    // Tested as typed: a leading blank refuses, trailing blanks stay.
    const QString text = pages_[page].box->currentText();
    if (text.isEmpty() || text.front().isSpace()) {
        showMessage(this, refusal);
        return false;
    }
    state_->tools[page].target = text.left(kTargetLength);
    return true;
}

void CMainDlg::startTextQuery(int page)
{
    const QString query = pages_[page].box->currentText().trimmed();
    if (query.isEmpty()) {
        showMessage(this, QStringLiteral("Unrecognized host data!"));
        return;
    }
    ToolState &tool = state_->tools[page];
    tool.target = query;
    tool.responseText += page == PageFinger ? fingerStartLine(query) : whoisStartLine(query);
    pages_[page].text->setPlainText(tool.responseText);
    startWorker(page);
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
    const ToolWorker worker = workerFor(page);
    if (!worker)
        return;
    // The button goes at once, so a second press can never start a second run.
    pages_[page].button->setEnabled(false);
    state_->tools[page].running = 1;

    auto view = std::make_shared<PageToolView>(bridge_, pages_[page], responseImages_);
    const bool started = startWorkerThread([worker, view, state = state_, icmp = icmp_, hostName = localHostName_,
                                            whois = state_->options.whois, page] {
        ToolContext ctx{state->tools[page], state->options.pingTrace, icmp, hostName, *view, whois};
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
