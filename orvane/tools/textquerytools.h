#pragma once

#include "toolrun.h"

// The Finger and Whois workers: one query line to a TCP server, its answer
// added to the page's transcript as text.
void runFingerTool(ToolContext &ctx);
void runWhoisTool(ToolContext &ctx);

// The whois server for a query, judged by what follows its last dot.
QString chooseWhoisServer(const QString &query);

// The line the start press adds to the transcript.
QString fingerStartLine(const QString &query);
QString whoisStartLine(const QString &query);
