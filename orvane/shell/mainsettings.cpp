// What the main window remembers: moving values between its controls and the
// settings store, and clearing pages with their stored history.

#include "maindlg.h"

#include "windowplacement.h"

#include <QAction>
#include <QTabWidget>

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
