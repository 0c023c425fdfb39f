#include "windowdriver.h"

#include "workerthreads.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include "responseview.h"

QStringList childTexts(const LogLine *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

WindowDriver::WindowDriver()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    qputenv("XDG_STATE_HOME", settingsFolder_.filePath(QStringLiteral("state")).toLocal8Bit()); // the scans kept
}

QString WindowDriver::settingsPath() const
{
    return settingsFolder_.filePath(QStringLiteral("Quorvel/Orvane.conf"));
}

bool WindowDriver::open(bool keepSettings)
{
    if (!keepSettings) {
        QFile::remove(settingsPath());
        QDir(settingsFolder_.filePath(QStringLiteral("state"))).removeRecursively();
    }
    startSocketLayer(socketLayer_);
    dialog_ = std::make_unique<CMainDlg>(socketLayer_);
    dialog_->show();
    return QTest::qWaitForWindowExposed(dialog_.get());
}

bool WindowDriver::close()
{
    dialog_.reset();
    return QTest::qWaitFor([] { return liveWorkerThreads() == 0; }, 10000);
}

void WindowDriver::start(int page, const QString &text)
{
    dialog_->SelectPage(page);
    dialog_->pageControls(page).box->setEditText(text);
    QTest::mouseClick(dialog_->pageControls(page).button, Qt::LeftButton);
}

const LogLine *WindowDriver::runToEnd(int page, const QString &text)
{
    start(page, text);
    if (!waitForEnd(page))
        return nullptr;
    ResponseView *tree = dialog_->pageControls(page).tree;
    return tree->log().run(tree->log().runCount() - 1);
}

QString WindowDriver::textQuery(int page, const QString &text)
{
    const QString &transcript = dialog_->state().tools[page].responseText;
    const qsizetype before = transcript.size();
    start(page, text);
    if (!waitForEnd(page, 60000))
        return QStringLiteral("(did not end)");
    return transcript.mid(before);
}

bool WindowDriver::waitForEnd(int page, int timeoutMs, int recheckMs)
{
    const PageControls &controls = dialog_->pageControls(page);
    const QString idle = QString::fromLatin1(toolEntry(page).buttonCaption);
    const auto ended = [&] {
        return !dialog_->state().tools[page].running && controls.button->isEnabled() && controls.button->text() == idle;
    };
    if (ended())
        return true;
    // The window's own kind of wait: a real event loop, which carries out the
    // tool's requests the moment they come (a sleep between turns would hold
    // every one of them). The end is seen whenever the loop is about to wait
    // again, and by a short timer for the worker's last step, which posts nothing.
    QEventLoop loop;
    const auto check = [&] {
        if (ended())
            loop.quit();
    };
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, check);
    QTimer recheck;
    QObject::connect(&recheck, &QTimer::timeout, &loop, check);
    recheck.start(recheckMs);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ended();
}
