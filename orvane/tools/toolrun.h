#pragma once

#include "icmpbinding.h"
#include "tooloptions.h"
#include "toolview.h"

#include <QString>

#include <any>
#include <atomic>
#include <chrono>
#include <functional>

// Per-tool state owned by the main window. The flags are single integers, each
// written by one side at a time: the worker sets and clears running, Stop clears
// keepGoing and the worker sets it back.
struct ToolState {
    std::atomic<int> running{0};
    std::atomic<int> keepGoing{1};
    std::atomic<int> stopOffered{0}; // the window offers Stop: a press stops the run
    QString target;                  // at most 127 characters, written only by the start press
    // What the start press asks of the run beyond its target, of the tool's
    // own type (TraceRequest, LookupRequest); empty: the tool's defaults.
    std::any request;
    TreeInsertRecord insertRecord; // written only by this tool's worker
    QString responseText;          // Finger and Whois: everything shown since the last Clear;
                                   // the window thread's alone (workers append through ToolView)
};

// The options' lists and texts, as a run gets them: copies, so the window may
// edit the originals meanwhile.
struct OptionLists {
    WhoisOptions whois;
    QList<ServiceEntry> services;
    QList<uint16_t> scanPorts; // the Scanner's, tried when an address answers no echo
};
OptionLists copyLists(const OptionValues &options);

// A run's request of the tool's own type, or the tool's defaults when the
// start press asked nothing.
template <typename Request> Request requestOf(const ToolState &state)
{
    const Request *request = std::any_cast<Request>(&state.request);
    return request ? *request : Request();
}

// What one worker run is given.
struct ToolContext {
    ToolState &state;
    const OptionValues &options; // live: numbers read when they are needed
    const IcmpFunctions &icmp;
    QString localHostName;
    ToolView &view;
    // Lists and texts: copies taken on the window thread when the run starts.
    OptionLists lists = {};
    // The time for what lasts minutes: tests let an hour pass in moments.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

using ToolWorker = void (*)(ToolContext &);

constexpr int kTargetLength = 127;

// Records of the common kinds.
LineRecord runRecord(const QString &target, const IpAddress &address = {});
LineRecord nameRecord(const QString &name);
LineRecord addressRecord(const IpAddress &address);
LineRecord failureRecord(int code = 0);

LineId InsertLine(ToolContext &ctx, LineId parent, int image, const QString &text, const LineRecord &record = {});
void SetLineText(ToolContext &ctx, LineId line, const QString &text);
void ExpandLine(ToolContext &ctx, LineId line);

// The frame every worker follows: set the running flag and say the run started...
void beginToolRun(ToolContext &ctx);
// ...from here on Stop is heard...
void offerStop(ToolContext &ctx);
// ...and at the end mark the top line's run ended (run: its record), expand
// it, say the run ended, set the keep-going flag again and clear the running
// flag.
void endToolRun(ToolContext &ctx, LineId topLine, LineRecord run = {});
