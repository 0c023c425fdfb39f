#pragma once

#include "toolrun.h"

#include <functional>
#include <memory>

// What a lookup's start asks beyond its target: the record type (an index of
// recordTypeChoices; 0 the system's resolution) and the DNS server as typed
// (empty: the system's).
struct LookupRequest {
    int recordType = 0;
    QString dnsServer;
};

// The Lookup tool lives on the window thread. Its resolution runs on a thread
// of its own and the answer comes back to the window thread as a delivery;
// until the answer is produced, Stop cancels it.
class LookupTool {
public:
    // Hands work to the window thread without waiting (dropped once the window is gone).
    using Deliver = std::function<void(std::function<void()>)>;

    // view is ctx.view, which the tool keeps alive.
    LookupTool(ToolContext ctx, std::shared_ptr<ToolView> view, Deliver deliver);

    // Resolves the target: forward for a name, reverse for a dotted address.
    void start();
    // Cancels the pending resolution; once it has answered this does nothing
    // and the answer is shown as usual.
    void stop();

private:
    struct Request;
    void complete(const std::shared_ptr<Request> &request);
    void finish();

    ToolContext ctx_;
    std::shared_ptr<ToolView> view_;
    Deliver deliver_;
    std::shared_ptr<Request> pending_;
    LineId top_ = 0;
    LineRecord run_;   // the top line's record
    QString typeName_; // the record type asked for, for "No MX records"
};
