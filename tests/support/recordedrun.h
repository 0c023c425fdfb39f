#pragma once

#include "recordingview.h"
#include "toolrun.h"

// One tool run with options of its own, the real ICMP library and a
// recording page.
struct RecordedRun {
    RecordedRun();

    ToolContext context() { return {state, options, icmp, QStringLiteral("workstation"), view}; }
    void run(ToolWorker worker, const QString &target);

    OptionValues options;
    ToolState state;
    IcmpFunctions icmp;
    RecordingView view;
};

// Round trips vary with the machine's load (also in the Ping summary's
// times); everything else is exact.
QString withoutRoundTrips(const QString &dump);
