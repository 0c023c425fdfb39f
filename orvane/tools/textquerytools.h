#pragma once

#include "toolrun.h"

#include <atomic>

// The Finger and Whois workers: one query line to a TCP server, its answer
// added to the page's transcript as text.
void runFingerTool(ToolContext &ctx);
void runWhoisTool(ToolContext &ctx);

// The whois server for a query, judged by what follows its last dot.
QString chooseWhoisServer(const QString &query);

// Bounds of every Finger and Whois run; tests shorten them.
struct TextQueryLimits {
    std::atomic<int> runDeadlineMs{60000};            // from the connection on
    std::atomic<qint64> answerBytes{8 * 1024 * 1024}; // what one answer keeps
};
TextQueryLimits &textQueryLimits();

// The line the start press adds to the transcript.
QString fingerStartLine(const QString &query);
QString whoisStartLine(const QString &query);
