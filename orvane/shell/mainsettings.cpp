// What the main window remembers: moving values between its controls and the
// settings store, and clearing pages with their stored history.

#include "maindlg.h"

#include "ipaddressfield.h"
#include "latencygraph.h"
#include "screenfit.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include "responseview.h"

namespace {

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool onSomeScreen(const QRect &rect)
{
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(rect))
            return true;
    return false;
}

} // namespace

WindowSettings CMainDlg::LoadSettings()
{
    WindowSettings window; // the current placement is the default
    window.normalRect = geometry().translated(-workArea().topLeft());

    HistoryLists history;
    settings_.LoadSettings(window, state_->options, history);
    showLatencyGraphs(window.latencyGraph);

    for (int page = 0; page < PageCount; ++page) {
        pageTabs_[page]->loadWindowSettings(window);
        pageTabs_[page]->setHistoryItems(history.lists[page]);
    }
    return window;
}

void CMainDlg::applyPlacement(const WindowSettings &placement)
{
    // A rectangle that lies on no screen any more leaves the window centred;
    // one that reaches past the screens is cut to the nearest one.
    const QRect stored = placement.normalRect.translated(workArea().topLeft());
    if (onSomeScreen(stored)) {
        const QRect rect = fitOntoScreen(stored);
        setGeometry(rect.x(), rect.y(), qMax(rect.width(), minimumWidth()), qMax(rect.height(), minimumHeight()));
    }
    if (placement.showState == 3)
        setWindowState(Qt::WindowMaximized);
    else if (placement.showState == 2)
        setWindowState(Qt::WindowMinimized);
}

void CMainDlg::fitFirstStart()
{
    constexpr int kLinesShown = 15;
    constexpr int kGraphPixels = 150;
    constexpr int kStep = 16;
    const QRect area = workArea();
    QWidget *page = tabPage(PagePing);
    const PageControls &ping = pageControls(PagePing);
    // A row is its picture or its text and the style's padding, a few pixels at most.
    const int rowHeight = std::max(ping.tree->fontMetrics().height(), ping.tree->iconSize().height()) + 6;
    const int viewNeeded = kLinesShown * rowHeight + 2 * ping.tree->frameWidth();
    const int width = std::max(this->width(), std::min(area.width(), 720));
    // Room is left for the window's frame, which the desktop adds.
    for (int height = this->height(); height <= area.height() - 2 * kStep; height += kStep) {
        resize(width, height);
        page->layout()->setGeometry(page->rect());
        const bool graphReady = !ping.graph || ping.graph->isHidden() || ping.graph->height() >= kGraphPixels;
        // The view's own height: a hidden view's viewport is sized only when shown.
        if (ping.tree->height() >= viewNeeded && graphReady)
            return;
    }
}

QString CMainDlg::SaveSettings()
{
    WindowSettings window;
    window.showState = isMinimized() ? 2 : isMaximized() ? 3 : 1;
    window.normalRect = normalGeometry().translated(-workArea().topLeft());
    window.selectedTab = tabs_->currentIndex();
    window.latencyGraph = latencyGraphAction_->isChecked();
    HistoryLists history;
    for (int page = 0; page < PageCount; ++page) {
        pageTabs_[page]->saveWindowSettings(window);
        history.lists[page] = pageTabs_[page]->historyItems();
    }
    return settings_.SaveSettings(window, state_->options, history);
}

void CMainDlg::ClearCurrentPage()
{
    if (!toolEntry(currentPage_).clearable)
        return;
    pageTabs_[currentPage_]->clear();
    const QString section = settings_.historySection(currentPage_);
    if (!section.isEmpty())
        settings_.deleteSections({section});
}

void CMainDlg::ClearAllPages()
{
    for (int page = 0; page < PageCount; ++page)
        if (toolEntry(page).clearable)
            pageTabs_[page]->clear();
    settings_.deleteSections(settings_.historySections());
}
