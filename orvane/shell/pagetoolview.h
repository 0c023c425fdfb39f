#pragma once

#include "toolpages.h"
#include "toolview.h"

#include <QIcon>
#include <QList>

#include <memory>

class WindowBridge;

// A page as a worker sees it: every request is carried out on the window
// thread while the worker waits. Once the window is gone requests do nothing.
class PageToolView : public ToolView {
public:
    PageToolView(std::shared_ptr<WindowBridge> bridge, const PageControls &controls,
                 const QList<QIcon> &responseImages);

    LineId insertLine(const TreeInsertRecord &record) override;
    void setLineText(LineId line, const QString &text) override;
    void setLineImage(LineId line, int image) override;
    void expandLine(LineId line) override;
    void setButtonEnabled(bool enabled) override;
    bool isButtonEnabled() override;
    void setButtonCaption(const QString &caption) override;
    void addToHistory(const QString &text) override;
    void deliverLater(std::function<void()> work) override;
    void showText(const QString &text) override;

private:
    std::shared_ptr<WindowBridge> bridge_;
    PageControls controls_;
    QList<QIcon> images_;
};
