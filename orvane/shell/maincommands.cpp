// The main window's menus and commands: the menu bar, the views' context
// menus, Send To, View, Copy, the help pages and the About box.

#include "maindlg.h"
#include "pageopener.h"

#include "commandids.h"
#include "hopwatch.h"
#include "networkfacts.h"
#include "sweepplans.h"
#include "ipaddressfield.h"
#include "linestext.h"
#include "messages.h"
#include "optionssheet.h"
#include "pagetoolview.h"
#include "printing.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QShortcut>
#include "responseview.h"
#include <QUrl>

namespace {

const char *const kHomePage = "index.html";

// A context menu's own copy of a window command: screen readers meet the
// items of the menu that is open, and choosing one does what the original does.
QAction *mirror(QMenu *menu, QAction *original)
{
    QAction *copy = menu->addAction(original->text());
    copy->setData(original->data());
    copy->setEnabled(original->isEnabled());
    copy->setCheckable(original->isCheckable());
    copy->setChecked(original->isChecked());
    QObject::connect(copy, &QAction::triggered, original, &QAction::trigger);
    return copy;
}

QMenu *mirror(QMenu *menu, QMenu *original)
{
    QMenu *copy = menu->addMenu(original->title());
    copy->setEnabled(original->isEnabled());
    for (QAction *action : original->actions())
        mirror(copy, action);
    return copy;
}

QAction *addCommand(QMenu *menu, const QString &text, int id)
{
    QAction *action = menu->addAction(text);
    action->setData(id);
    return action;
}

} // namespace

void CMainDlg::createMenus()
{
    QMenu *file = menuBar_->addMenu(QStringLiteral("&File"));
    QAction *saveAs = addCommand(file, QStringLiteral("Save &As..."), ID_FILE_SAVE_AS);
    saveAs->setShortcut(QKeySequence::Save);
    connect(saveAs, &QAction::triggered, this, &CMainDlg::saveCurrentPage);
    printAction_ = addCommand(file, QStringLiteral("&Print..."), ID_FILE_PRINT);
    connect(printAction_, &QAction::triggered, this, &CMainDlg::printCurrentPage);
    file->addSeparator();
    clearMenu_ = file->addMenu(QStringLiteral("C&lear"));
    clearCurrentAction_ = addCommand(clearMenu_, QStringLiteral("Current &Tab"), ID_FILE_CLEAR_CURRENT);
    clearAllAction_ = addCommand(clearMenu_, QStringLiteral("&All"), ID_FILE_CLEAR_ALL);
    connect(clearCurrentAction_, &QAction::triggered, this, &CMainDlg::ClearCurrentPage);
    connect(clearAllAction_, &QAction::triggered, this, &CMainDlg::ClearAllPages);
    file->addSeparator();
    connect(addCommand(file, QStringLiteral("E&xit"), ID_APP_EXIT), &QAction::triggered, this, &QDialog::reject);
    connect(file, &QMenu::aboutToShow, this, &CMainDlg::updateCommandStates);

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

    QMenu *help = menuBar_->addMenu(QStringLiteral("&Help"));
    QMenu *online = help->addMenu(QStringLiteral("Orvane &Online"));
    const std::tuple<const char *, int, const char *> pages[] = {
        {"What's &New", ID_HELP_WHATS_NEW, "whatsnew.html"},
        {"Frequently Asked &Questions", ID_HELP_QUESTIONS, "faq.html"},
        {nullptr, 0, nullptr},
        {"Contact &Us", ID_HELP_CONTACT, "contact.html"},
        {"&Support", ID_HELP_SUPPORT, "support.html"},
        {nullptr, 0, nullptr},
        {"Orvane &Home Page", ID_HELP_HOME, kHomePage}};
    for (const auto &[text, id, name] : pages) {
        if (!text) {
            online->addSeparator();
            continue;
        }
        const QString page = QString::fromLatin1(name);
        connect(addCommand(online, QString::fromLatin1(text), id), &QAction::triggered, this,
                [this, page] { openHelpPage(page); });
    }
    help->addSeparator();
    connect(addCommand(help, QStringLiteral("&About Orvane..."), ID_APP_ABOUT), &QAction::triggered, this,
            &CMainDlg::showAbout);
    // A help request opens the home page.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { openHelpPage(QString::fromLatin1(kHomePage)); });

    for (int page = 0; page < PageCount; ++page) {
        QWidget *view = pageControls(page).view;
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, page, view](QPoint at) {
            QWidget *viewport = static_cast<QAbstractScrollArea *>(view)->viewport();
            // From the keyboard (the Menu key) the menu is about the current line.
            const ResponseView *tree = pageControls(page).tree;
            if (tree && tree->currentIndex().isValid() && !viewport->underMouse())
                at = tree->visualRect(tree->currentIndex()).center();
            contextMenu(page, at)->popup(viewport->mapToGlobal(at));
        });
    }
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
    const ToolEntry &description = toolEntry(page);
    // The text views' menu is the current text page's.
    if (description.view == ViewKind::Text && toolEntry(currentPage_).view == ViewKind::Text)
        page = currentPage_ == PageFinger ? PageFinger : PageWhois;
    updateCommandStates();
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int other = 0; other < PageCount; ++other)
        if (other != page)
            mirror(menu, toolActions_->actions().at(other));
    menu->addSeparator();

    if (QPlainTextEdit *text = pageControls(page).text) {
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
        mirror(menu, printAction_);
        menu->addSeparator();
        mirror(menu, clearMenu_);
    } else {
        mirror(menu, printAction_);
        menu->addSeparator();
        mirror(menu, clearMenu_);
        menu->addSeparator();
        const ResponseView *tree = pageControls(page).tree;
        const LogLine *line = tree->lineAt(at);
        const SendToChoice choice = line ? chooseSendTo(description.sendTo, responseLineOf(line)) : SendToChoice();
        if (choice.usable) {
            sendToText_ = choice.text;
            sendToAddress_ = choice.address;
        }
        QAction *copy = addCommand(menu, QStringLiteral("&Copy"), ID_COPY_LINES);
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(tree->selectionModel()->hasSelection());
        connect(copy, &QAction::triggered, this,
                [tree] { QGuiApplication::clipboard()->setText(selectedLinesAsText(tree)); });
        QAction *view = addCommand(menu, QStringLiteral("&View"), ID_VIEW);
        view->setEnabled(choice.usable);
        connect(view, &QAction::triggered, this, &CMainDlg::viewHost);
        QMenu *sendToMenu = menu->addMenu(QStringLiteral("Sen&d To"));
        sendToMenu->setEnabled(choice.usable);
        for (int target = 0; target < PageCount; ++target) {
            const PageCommands &commands = toolEntry(target).commands;
            if (target == page || !commands.sendTo)
                continue;
            QAction *action = addCommand(sendToMenu, QString::fromLatin1(commands.menuText), commands.sendTo);
            action->setEnabled(target != PageScanner || choice.scannerAllowed);
            connect(action, &QAction::triggered, this, [this, target] { sendTo(target); });
        }
        if (description.menuExtras & SynchronizeItem) {
            menu->addSeparator();
            QAction *synchronize = addCommand(menu, QStringLiteral("S&ynchronize"), ID_SYNCHRONIZE);
            synchronize->setEnabled(choice.usable);
            connect(synchronize, &QAction::triggered, this, [this] { startSynchronize(sendToText_); });
        }
        pageTabs_[page]->addMenuItems(menu);
    }
    menu->addSeparator();
    mirror(menu, optionsAction_);
    return menu;
}

void CMainDlg::saveCurrentPage()
{
    const QStringList filters{QStringLiteral("Text (*.txt)"), QStringLiteral("CSV (*.csv)"),
                              QStringLiteral("JSON (*.json)")};
    QString filter = filters.first();
    // The dialog's own question would name a link, not the file it replaces.
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save As"),
        QString::fromLatin1(toolEntry(currentPage_).tabText).remove(QLatin1Char(' ')) + QStringLiteral(".txt"),
        filters.join(QStringLiteral(";;")), &filter, QFileDialog::DontConfirmOverwrite);
    if (fileName.isEmpty())
        return;
    if (const QString question = replaceQuestion(fileName);
        !question.isEmpty() && QMessageBox::question(this, QStringLiteral("Save As"), question) != QMessageBox::Yes)
        return;
    savePage(currentPage_, fileName, ExportFormat(std::max<qsizetype>(0, filters.indexOf(filter))));
}

QString replaceQuestion(const QString &fileName)
{
    const QFileInfo chosen(fileName);
    if (chosen.isSymLink())
        return QStringLiteral("%1 is a link to %2.\nDo you want to replace %2?")
            .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(chosen.symLinkTarget()));
    if (chosen.exists())
        return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(fileName));
    return {};
}

bool CMainDlg::savePage(int page, const QString &fileName, ExportFormat chosen)
{
    const QByteArray contents = pageTabs_[page]->exportAs(exportFormatFor(fileName, chosen));
    // Through a temporary file renamed into place: a failed save leaves no half file.
    // Unbuffered, and written until the system refuses: a short write then
    // ends in a failed one that carries the system's reason (a full disk).
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qint64 written = 0;
        for (qint64 step = 0; written < contents.size(); written += step)
            if ((step = file.write(contents.constData() + written, contents.size() - written)) <= 0)
                break;
        if (written == contents.size() && file.commit())
            return true;
    }
    showMessage(this, QStringLiteral("Unable to save %1: %2").arg(fileName, file.errorString()), QMessageBox::Warning);
    return false;
}

void CMainDlg::printCurrentPage()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printPage(currentPage_, printer);
}

void CMainDlg::printPage(int page, QPrinter &printer)
{
    pageTabs_[page]->print(printer);
}

void CMainDlg::sendTo(int page)
{
    pageTabs_[page]->receive(sendToText_, sendToAddress_);
    SelectPage(page);
}

void CMainDlg::viewHost()
{
    // The text came from the network: only a well-formed host becomes an address.
    const QUrl address = viewAddressFor(sendToText_);
    if (address.isValid())
        QDesktopServices::openUrl(address);
}

void CMainDlg::openHelpPage(const QString &name)
{
    const QDir help(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvane/help"));
    const QString page = QDir::cleanPath(help.absoluteFilePath(name));
    // Without a browser nothing opens: say where the page is instead.
    openLocalPage(page, this, [this, page] {
        showMessage(this, QStringLiteral("No web browser could be started to show the help. The page is %1.").arg(page),
                    QMessageBox::Information);
    });
}

void CMainDlg::showAbout()
{
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About Orvane"),
                      QStringLiteral("<b>Orvane</b> %1<p>Network diagnostics for the Linux desktop: Local Info, "
                                     "Ping, Trace, Lookup, Finger, Whois, Daytime, Time, Scanner and Services in "
                                     "one window.</p>")
                          .arg(QStringLiteral(ORVANE_VERSION)),
                      QMessageBox::Ok, this);
    about.setIconPixmap(windowIcon().pixmap(64, 64));
    about.exec();
}
