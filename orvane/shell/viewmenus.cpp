#include "viewmenus.h"

#include "commandids.h"
#include "linestext.h"
#include "maindlg.h"
#include "menuitems.h"
#include "pagetoolview.h"
#include "responseview.h"

#include <QActionGroup>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QUrl>

ViewMenus::ViewMenus(CMainDlg *window, const Mirrored &mirrored) : QObject(window), window_(window), mirrored_(mirrored)
{
    for (int page = 0; page < PageCount; ++page) {
        QWidget *view = window->pageControls(page).view;
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, page, view](QPoint at) {
            QWidget *viewport = static_cast<QAbstractScrollArea *>(view)->viewport();
            // From the keyboard (the Menu key) the menu is about the current line.
            const ResponseView *tree = window_->pageControls(page).tree;
            if (tree && tree->currentIndex().isValid() && !viewport->underMouse())
                at = tree->visualRect(tree->currentIndex()).center();
            menuFor(page, at)->popup(viewport->mapToGlobal(at));
        });
    }
}

QMenu *ViewMenus::menuFor(int page, const QPoint &at)
{
    // The text views' menu is the current text page's.
    const int current = window_->currentPage();
    if (toolEntry(page).view == ViewKind::Text && toolEntry(current).view == ViewKind::Text)
        page = current;
    window_->updateCommandStates();
    auto *menu = new QMenu(window_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int other = 0; other < PageCount; ++other)
        if (other != page)
            mirror(menu, mirrored_.tools->actions().at(other));
    menu->addSeparator();
    if (window_->pageControls(page).text)
        addTextItems(menu, page);
    else
        addLineItems(menu, page, at);
    menu->addSeparator();
    mirror(menu, mirrored_.options);
    return menu;
}

void ViewMenus::addTextItems(QMenu *menu, int page)
{
    QPlainTextEdit *text = window_->pageControls(page).text;
    text->setFocus();
    const QTextCursor cursor = text->textCursor();
    const bool whole = cursor.selectedText().size() >= text->document()->characterCount() - 1;
    QAction *copy = addCommand(menu, QStringLiteral("&Copy"), toolEntry(page).commands.copy);
    copy->setEnabled(cursor.hasSelection());
    connect(copy, &QAction::triggered, text, &QPlainTextEdit::copy);
    QAction *all = addCommand(menu, QStringLiteral("Select &All"), toolEntry(page).commands.selectAll);
    all->setEnabled(!whole);
    connect(all, &QAction::triggered, text, [text] {
        text->selectAll();
        text->ensureCursorVisible();
    });
    mirror(menu, mirrored_.print);
    menu->addSeparator();
    mirror(menu, mirrored_.clear);
}

void ViewMenus::addLineItems(QMenu *menu, int page, const QPoint &at)
{
    const ToolEntry &description = toolEntry(page);
    mirror(menu, mirrored_.print);
    menu->addSeparator();
    mirror(menu, mirrored_.clear);
    menu->addSeparator();
    const ResponseView *tree = window_->pageControls(page).tree;
    const LogLine *line = tree->lineAt(at);
    const SendToChoice choice = line ? chooseSendTo(description.sendTo, responseLineOf(line)) : SendToChoice();
    if (choice.usable) {
        text_ = choice.text;
        address_ = choice.address;
    }
    QAction *copy = addCommand(menu, QStringLiteral("&Copy"), ID_COPY_LINES);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(tree->selectionModel()->hasSelection());
    connect(copy, &QAction::triggered, this,
            [tree] { QGuiApplication::clipboard()->setText(selectedLinesAsText(tree)); });
    QAction *view = addCommand(menu, QStringLiteral("&View"), ID_VIEW);
    view->setEnabled(choice.usable);
    connect(view, &QAction::triggered, this, &ViewMenus::viewHost);
    QMenu *sendToMenu = menu->addMenu(QStringLiteral("Sen&d To"));
    sendToMenu->setEnabled(choice.usable);
    for (int target = 0; target < PageCount; ++target) {
        const PageCommands &commands = toolEntry(target).commands;
        if (target == page || !commands.sendTo)
            continue;
        QAction *action = addCommand(sendToMenu, QString::fromLatin1(commands.menuText), commands.sendTo);
        action->setEnabled(toolEntry(target).target != TargetRule::Address || choice.scannerAllowed);
        connect(action, &QAction::triggered, this, [this, target] { sendTo(target); });
    }
    if (description.menuExtras & SynchronizeItem) {
        menu->addSeparator();
        QAction *synchronize = addCommand(menu, QStringLiteral("S&ynchronize"), ID_SYNCHRONIZE);
        synchronize->setEnabled(choice.usable);
        connect(synchronize, &QAction::triggered, this, [this] { window_->startSynchronize(text_); });
    }
    window_->tabPage(page)->addMenuItems(menu);
}

void ViewMenus::sendTo(int page)
{
    window_->tabPage(page)->receive(text_, address_);
    window_->SelectPage(page);
}

void ViewMenus::viewHost()
{
    // The text came from the network: only a well-formed host becomes an address.
    const QUrl address = viewAddressFor(text_);
    if (address.isValid())
        QDesktopServices::openUrl(address);
}
