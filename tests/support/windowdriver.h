#pragma once

#include "maindlg.h"
#include "messagecatcher.h"

#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class QTreeWidgetItem;

QStringList childTexts(const LogLine *item);

// Opens the real main window and drives its pages as a user would. Its
// settings live in a folder of the driver's own, never the user's.
class WindowDriver {
public:
    WindowDriver();
    // Starts from an empty settings store unless told to keep the last one.
    bool open(bool keepSettings = false);
    bool close(); // and wait until no worker is left
    CMainDlg &window() { return *dialog_; }
    std::unique_ptr<CMainDlg> &owner() { return dialog_; }
    const PageControls &page(int page) const { return dialog_->pageControls(page); }
    // A page's tab as the class its tool's folder makes it.
    template <typename Tab> Tab &tab(int page) const { return *static_cast<Tab *>(dialog_->tabPage(page)); }
    // The store's file, where the window writes on closing.
    QString settingsPath() const;

    // Types text into the page's box and presses its button.
    void start(int page, const QString &text);
    // Waits until the page's tool has ended and its button is back.
    // recheckMs: how often the run's last step (which posts nothing) is
    // looked for; a CPU measurement looks less often than a timed one.
    bool waitForEnd(int page, int timeoutMs = 30000, int recheckMs = 1);
    // Runs a Finger or Whois query and returns what the run added to the
    // page's transcript ("(did not end)" when it did not end within a minute).
    QString textQuery(int page, const QString &text);
    // start() and waitForEnd(): the run's top line, or null if it did not end.
    const LogLine *runToEnd(int page, const QString &text);

private:
    SocketLayerInfo socketLayer_;
    QTemporaryDir settingsFolder_;
    std::unique_ptr<CMainDlg> dialog_;
};
