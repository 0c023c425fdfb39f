// The main window's menu bar and the commands it carries out on its pages.

#include "maindlg.h"

#include "commandids.h"
#include "helpmenu.h"
#include "menuitems.h"
#include "optionssheet.h"
#include "pagefiles.h"
#include "viewmenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

void CMainDlg::createMenus()
{
    createFileMenu();
    QMenu *view = menuBar_->addMenu(QStringLiteral("&View"));
    latencyGraphAction_ = addCommand(view, QStringLiteral("Latency &Graph"), ID_VIEW_LATENCY_GRAPH);
    latencyGraphAction_->setCheckable(true);
    latencyGraphAction_->setChecked(true);
    latencyGraphAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(latencyGraphAction_, &QAction::toggled, this, &CMainDlg::showLatencyGraphs);

    QMenu *tools = menuBar_->addMenu(QStringLiteral("&Tools"));
    toolActions_ = new QActionGroup(this);
    for (int page = 0; page < PageCount; ++page) {
        const PageCommands &commands = toolEntry(page).commands;
        QAction *action = addCommand(tools, QString::fromLatin1(commands.menuText), commands.tool);
        action->setCheckable(true);
        toolActions_->addAction(action);
        connect(action, &QAction::triggered, this, [this, page] { SelectPage(page); });
    }
    tools->addSeparator();
    optionsAction_ = addCommand(tools, QStringLiteral("&Options..."), ID_TOOLS_OPTIONS);
    connect(optionsAction_, &QAction::triggered, this, &CMainDlg::openOptions);

    addHelpMenu(menuBar_, this);
    viewMenus_ = new ViewMenus(this, {toolActions_, printAction_, clearMenu_, optionsAction_});
}

void CMainDlg::createFileMenu()
{
    QMenu *file = menuBar_->addMenu(QStringLiteral("&File"));
    QAction *saveAs = addCommand(file, QStringLiteral("Save &As..."), ID_FILE_SAVE_AS);
    saveAs->setShortcut(QKeySequence::Save);
    connect(saveAs, &QAction::triggered, this, [this] { saveTabAs(this, *pageTabs_[currentPage_]); });
    printAction_ = addCommand(file, QStringLiteral("&Print..."), ID_FILE_PRINT);
    connect(printAction_, &QAction::triggered, this, [this] { printTabAsked(this, *pageTabs_[currentPage_]); });
    file->addSeparator();
    clearMenu_ = file->addMenu(QStringLiteral("C&lear"));
    clearCurrentAction_ = addCommand(clearMenu_, QStringLiteral("Current &Tab"), ID_FILE_CLEAR_CURRENT);
    clearAllAction_ = addCommand(clearMenu_, QStringLiteral("&All"), ID_FILE_CLEAR_ALL);
    connect(clearCurrentAction_, &QAction::triggered, this, &CMainDlg::ClearCurrentPage);
    connect(clearAllAction_, &QAction::triggered, this, &CMainDlg::ClearAllPages);
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("E&xit"), ID_APP_EXIT), &QAction::triggered, this, &QDialog::reject);
    connect(file, &QMenu::aboutToShow, this, &CMainDlg::updateCommandStates);
}

void CMainDlg::openOptions()
{
    COptionsSheet sheet(state_->options, toolEntry(currentPage_).optionsPage, this);
    sheet.exec();
}

void CMainDlg::updateCommandStates()
{
    const FileMenuState menu = fileMenuState(currentPage_, pageContents());
    printAction_->setEnabled(menu.print);
    clearMenu_->setEnabled(menu.clear);
    clearCurrentAction_->setEnabled(menu.clearCurrentTab);
    clearAllAction_->setEnabled(menu.clearAll);
}

QMenu *CMainDlg::contextMenu(int page, const QPoint &at)
{
    return viewMenus_->menuFor(page, at);
}

QString CMainDlg::sendToText() const
{
    return viewMenus_->sendToText();
}

bool CMainDlg::savePage(int page, const QString &fileName, ExportFormat chosen)
{
    return saveTabTo(this, *pageTabs_[page], fileName, chosen);
}

void CMainDlg::printPage(int page, QPrinter &printer)
{
    pageTabs_[page]->print(printer);
}
