#pragma once

#include "recordingview.h"
#include "toolrun.h"

// One tool run with options of its own, the real ICMP library and a
// recording page.
struct RecordedRun {
    RecordedRun();

    ToolContext context()
    {
        ToolContext ctx{state, options, icmp, QStringLiteral("workstation"), view};
        if (clock)
            ctx.clock = clock;
        return ctx;
    }
    void run(ToolWorker worker, const QString &target);

    OptionValues options;
    ToolState state;
    IcmpFunctions icmp;
    RecordingView view;
    std::function<std::chrono::steady_clock::time_point()> clock; // none: the real one
};

// Round trips vary with the machine's load (also in the Ping summary's
// times); everything else is exact.
QString withoutRoundTrips(const QString &dump);
