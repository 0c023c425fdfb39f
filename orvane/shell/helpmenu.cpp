#include "helpmenu.h"

#include "commandids.h"
#include "menuitems.h"
#include "messages.h"
#include "pageopener.h"
#include "toolentry.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>

namespace {
const char *const kHomePage = "index.html";
} // namespace

void addHelpMenu(QMenuBar *menuBar, QWidget *window)
{
    QMenu *help = menuBar->addMenu(QStringLiteral("&Help"));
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
        QObject::connect(addCommand(online, QString::fromLatin1(text), id), &QAction::triggered, window,
                         [window, page] { openHelpPage(window, page); });
    }
    help->addSeparator();
    QObject::connect(addCommand(help, QStringLiteral("&About Orvane..."), ID_APP_ABOUT), &QAction::triggered, window,
                     [window] { showAbout(window); });
    // A help request opens the home page.
    QObject::connect(new QShortcut(QKeySequence::HelpContents, window), &QShortcut::activated, window,
                     [window] { openHelpPage(window, QString::fromLatin1(kHomePage)); });
}

void openHelpPage(QWidget *window, const QString &name)
{
    const QDir help(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvane/help"));
    const QString page = QDir::cleanPath(help.absoluteFilePath(name));
    // Without a browser nothing opens: say where the page is instead.
    openLocalPage(page, window, [window, page] {
        showMessage(window,
                    QStringLiteral("No web browser could be started to show the help. The page is %1.").arg(page),
                    QMessageBox::Information);
    });
}

void showAbout(QWidget *window)
{
    QStringList tools;
    for (int page = 0; page < PageCount; ++page)
        tools << QString::fromLatin1(toolEntry(page).tabText);
    const QString last = tools.takeLast();
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About Orvane"),
                      QStringLiteral("<b>Orvane</b> %1<p>Network diagnostics for the Linux desktop: %2 and %3 in "
                                     "one window.</p>")
                          .arg(QStringLiteral(ORVANE_VERSION), tools.join(QStringLiteral(", ")), last),
                      QMessageBox::Ok, window);
    about.setIconPixmap(window->windowIcon().pixmap(64, 64));
    about.exec();
}
