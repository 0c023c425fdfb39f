#pragma once

#include "ipaddress.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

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

// What a line stands for, beside its text and picture.
enum class LineKind {
    Plain,       // no data of its own (a detail, a notice)
    Run,         // a run's top line while it works; name: the target as typed
    RunEnded,    // the same once the run has ended
    Reply,       // an echo answered: address, round trip, TTL (hop limit), status
    Timeout,     // an echo without an answer (hop: the Trace hop)
    Hop,         // a Trace hop: hop, address, name (empty: none), round trip
    HostName,    // a name found: name (Lookup's names, Local Info's computer)
    HostAddress, // an address found: address
    Failure,     // something failed: status is the socket layer's code, 0 when none
    ScanRow,     // a Scanner row: address, name (empty: none), status (ScanStatus)
    Service,     // a service's answer: status 1 answered, 0 not
};

// A line as data: rules, menus, exports and listeners read this, never the text.
struct LineRecord {
    LineKind kind = LineKind::Plain;
    IpAddress address;
    QString name;
    std::optional<uint32_t> roundTripUs;
    int ttl = -1; // TTL, or the IPv6 hop limit; -1 when none
    int hop = 0;
    int status = 0;
};
Q_DECLARE_METATYPE(LineRecord)

// What a tool is about to insert: the line always goes after the parent's last
// child, and the image serves as the selected image too.
struct TreeInsertRecord {
    LineId parent = 0;
    QString text;
    int image = ImageComputer;
    LineRecord record;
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
    // A line's meaning changes (a run ends, a Scanner row gets its answers).
    virtual void setLineRecord(LineId line, const LineRecord &record) = 0;
    // A list row's other columns (the Scanner's "Address" and "Status").
    virtual void setColumnText(LineId line, int column, const QString &text) = 0;
    virtual void expandLine(LineId line) = 0;
    virtual void setButtonEnabled(bool enabled) = 0;
    virtual bool isButtonEnabled() = 0;
    // The button offers Stop while a run can be stopped, and its idle caption
    // again at the end; the window tells idle from running by this alone.
    virtual void offerStop() = 0;
    virtual void offerStart(const QString &caption) = 0;
    virtual void addToHistory(const QString &text) = 0;
    // Sets the page's input field (the Scanner shows the address it scans).
    virtual void setInputText(const QString &text) = 0;
    // Adds text to a text page's transcript, which the window thread owns.
    virtual void appendText(const QString &text) = 0;
    // Runs work, whose requests to this view go together in one trip to the
    // window thread: for many small changes at once.
    virtual void together(const std::function<void()> &work) = 0;
};
