#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Opaque handle of a line in a response tree; 0 is the root.
using LineId = std::uintptr_t;

// Indices into the shared response image list.
enum ResponseImage {
    ImageComputer = 0, // a run's top line
    ImageLinkedComputers = 1,
    ImageSuccess = 2,
    ImageFailure = 3,
    ImageDetail = 4,
    ImageProgress = 5,
    ImageCrossedComputer = 6
};

// What a tool is about to insert: the line always goes after the parent's last
// child, and the image serves as the selected image too.
struct TreeInsertRecord {
    LineId parent = 0;
    QString text;
    int image = ImageComputer;
};

// Everything a worker asks of its page. The window's implementation carries each
// request out on the window thread while the worker waits; tests record them.
class ToolView {
public:
    virtual ~ToolView() = default;
    virtual LineId insertLine(const TreeInsertRecord &record) = 0;
    virtual void setLineText(LineId line, const QString &text) = 0;
    virtual void setLineImage(LineId line, int image) = 0;
    virtual void expandLine(LineId line) = 0;
    virtual void setButtonEnabled(bool enabled) = 0;
    virtual bool isButtonEnabled() = 0;
    virtual void setButtonCaption(const QString &caption) = 0;
    virtual void addToHistory(const QString &text) = 0;
    // Puts the whole text into a text page's view.
    virtual void showText(const QString &text) = 0;
    // Runs work later on the window thread, without waiting; dropped if the
    // window is gone by then.
    virtual void deliverLater(std::function<void()> work) = 0;
};
