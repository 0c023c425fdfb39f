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

// Everything a worker asks of its page: output and the page's own controls,
// nothing else. The window's implementation carries each request out on the
// window thread while the worker waits; tests record them.
class ToolView {
public:
    virtual ~ToolView() = default;
    virtual LineId insertLine(const TreeInsertRecord &record) = 0;
    virtual void setLineText(LineId line, const QString &text) = 0;
    virtual void setLineImage(LineId line, int image) = 0;
    // A list row's other columns (the Scanner's "Address" and "Status").
    virtual void setColumnText(LineId line, int column, const QString &text) = 0;
    virtual void expandLine(LineId line) = 0;
    virtual void setButtonEnabled(bool enabled) = 0;
    virtual bool isButtonEnabled() = 0;
    virtual void setButtonCaption(const QString &caption) = 0;
    virtual void addToHistory(const QString &text) = 0;
    // Sets the page's input field (the Scanner shows the address it scans).
    virtual void setInputText(const QString &text) = 0;
    // Adds text to a text page's transcript, which the window thread owns.
    virtual void appendText(const QString &text) = 0;
    // Runs work, whose requests to this view go together in one trip to the
    // window thread: for many small changes at once.
    virtual void together(const std::function<void()> &work) = 0;
};
