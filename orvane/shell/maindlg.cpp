#include "maindlg.h"

#include "icmpstartup.h"
#include "messages.h"
#include "synchronize.h"
#include "windowplacement.h"
#include "windowbridge.h"
#include "workerthreads.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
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
    tabs_->setFocus();

    // The first size is the smallest: the template under the menu bar,
    // widened until every tab shows.
    QSize first = units_.toPixels(QSize(259, 167));
    first.setWidth(qMax(first.width(), tabs_->tabBar()->sizeHint().width() + 4));
    first.setHeight(first.height() + menuBar_->sizeHint().height());
    resize(first);
    setMinimumSize(first);

    pixelsPerInch_ = logicalDpiX();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const WindowSettings stored = LoadSettings();
    for (ToolTab *tab : pageTabs_)
        tab->prepare();

    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page != currentPage_)
            SelectPage(page);
    });
    SelectPage(stored.selectedTab);
    applyPlacement(this, stored);
    if (!stored.placed)
        fitFirstStart(this, pageTabs_[PagePing]);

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
    const TabServices services{state_, bridge_, &results_, &icmp_, &localHostName_, &socketLayer_};
    for (int page = 0; page < PageCount; ++page) {
        const ToolEntry &description = toolEntry(page);
        ToolTab *tab = pageTabs_[page] = createToolTab({page, services, units_, [this] { return edgeMargins(); }});
        tabs_->addTab(tab, QIcon(QStringLiteral(":/images/tabs/%1.svg").arg(QLatin1String(description.tabImage))),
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

void CMainDlg::SelectPage(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    currentPage_ = page;
    if (tabs_->currentIndex() != page)
        tabs_->setCurrentIndex(page);
    // Labels repeat their access keys from page to page: only the shown page's answer.
    for (int other = 0; other < PageCount; ++other)
        for (QLabel *label : {pageControls(other).inputLabel, pageControls(other).viewLabel})
            if (hasAccessKey(label))
                label->setEnabled(other == page);
    tabs_->setFocus();
    setWindowTitle(QStringLiteral("Orvane - ") + QString::fromLatin1(toolEntry(page).tabText));
    toolActions_->actions().at(page)->setChecked(true);
}

void CMainDlg::StartCurrentTool()
{
    if (pageControls(currentPage_).button->isEnabled())
        pageTabs_[currentPage_]->press();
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

void CMainDlg::reject()
{
    bool losing = false;
    for (const ToolTab *tab : pageTabs_)
        losing = losing || tab->contents().running || tab->controls().shownView() != tab->controls().view;
    if (losing
        && !askYesNo(this,
                     QStringLiteral("A tool is still running, or a watched route is shown: closing "
                                    "Orvane loses its results.\nClose Orvane anyway?")))
        return;
    QDialog::reject();
}

AllPageContents CMainDlg::pageContents() const
{
    AllPageContents contents;
    for (int page = 0; page < PageCount; ++page)
        contents[page] = pageTabs_[page]->contents();
    return contents;
}

void CMainDlg::startSynchronize(const QString &server)
{
    startWorkerThread([server, state = state_, icmp = icmp_, bridge = bridge_, this] {
        // A large step is asked about first, naming it; a window gone says no.
        SystemClock clock([&bridge, this, &server](qint64 stepUs) {
            bool step = false;
            bridge->call([&] {
                step = QMessageBox::question(this, QStringLiteral("Synchronize"),
                                             QStringLiteral("The time from %1 is %2 this computer's clock.\n"
                                                            "Set this computer's clock to it?")
                                                 .arg(server, clockStepText(stepUs)))
                    == QMessageBox::Yes;
            });
            return step;
        });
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

void CMainDlg::showLatencyGraphs(bool shown)
{
    if (latencyGraphAction_->isChecked() != shown)
        latencyGraphAction_->setChecked(shown); // comes back here through its signal
    for (ToolTab *tab : pageTabs_)
        tab->showGraph(shown);
}
