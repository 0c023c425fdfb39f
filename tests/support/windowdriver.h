#pragma once

#include "maindlg.h"

#include <QStringList>
#include <QTimer>

#include <memory>

class QTreeWidgetItem;

// Answers every message box that opens, remembering "caption|text".
class MessageCatcher {
public:
    MessageCatcher();
    QStringList texts;

private:
    QTimer timer_;
};

QStringList childTexts(const QTreeWidgetItem *item);

// Opens the real main window and drives its pages as a user would.
class WindowDriver {
public:
    bool open();
    bool close(); // and wait until no worker is left
    CMainDlg &window() { return *dialog_; }
    std::unique_ptr<CMainDlg> &owner() { return dialog_; }
    const PageControls &page(int page) const { return dialog_->pageControls(page); }

    // Types text into the page's box and presses its button.
    void start(int page, const QString &text);
    // Waits until the page's tool has ended and its button is back.
    bool waitForEnd(int page, int timeoutMs = 30000);

private:
    SocketLayerInfo socketLayer_;
    std::unique_ptr<CMainDlg> dialog_;
};
