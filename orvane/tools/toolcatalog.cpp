#include "toolcatalog.h"

#include "clocktools.h"
#include "icmpapi.h"
#include "pingtool.h"
#include "runlog.h"
#include "scannertool.h"
#include "servicestool.h"
#include "sweepplans.h"
#include "textquerytools.h"
#include "tracetool.h"

namespace {

const char *const kHostRefusal = "Unrecognized host data!";
const char *const kServerRefusal = "Unrecognized server data!";

// One row per page, in page order.
// clang-format off
const ToolDescription kTools[PageCount] = {
    {"localinfo", TargetRule::None, nullptr, nullptr, nullptr, nullptr, false, AnswerRule::Always},
    {"ping", TargetRule::AsTyped, kHostRefusal, nullptr, runPingTool, nullptr, true, AnswerRule::Echoes},
    {"trace", TargetRule::AsTyped, kHostRefusal, nullptr, runTraceTool, nullptr, true, AnswerRule::ReachedTarget},
    {"lookup", TargetRule::AsTyped, kHostRefusal, nullptr, nullptr, nullptr, false, AnswerRule::Found},
    {"finger", TargetRule::Trimmed, kHostRefusal, nullptr, runFingerTool, fingerStartLine, false, AnswerRule::NoFailure},
    {"whois", TargetRule::Trimmed, kHostRefusal, nullptr, runWhoisTool, whoisStartLine, false, AnswerRule::NoFailure},
    {"daytime", TargetRule::AsTyped, kServerRefusal, nullptr, runDaytimeTool, nullptr, true, AnswerRule::NoFailure},
    {"time", TargetRule::AsTyped, kServerRefusal, nullptr, runTimeTool, nullptr, true, AnswerRule::NoFailure},
    {"scanner", TargetRule::Address, nullptr, nullptr, runScannerTool, nullptr, true, AnswerRule::ScanAlive},
    {"services", TargetRule::AsTyped, kHostRefusal, "Unrecognized services data!", runServicesTool, nullptr, true, AnswerRule::ServiceUp},
};
// clang-format on

// Whether any line of the run (itself included) is so.
template <typename Test> bool anyLine(const LogLine &line, const Test &test)
{
    if (test(line.record()))
        return true;
    for (int i = 0; i < line.childCount(); ++i)
        if (anyLine(*line.child(i), test))
            return true;
    return false;
}

} // namespace

const ToolDescription &describeTool(int page)
{
    return kTools[page];
}

TargetVerdict checkTarget(int page, const QString &typed, const OptionValues &options)
{
    const ToolDescription &tool = kTools[page];
    const QString refusal = QString::fromLatin1(tool.refusal);
    switch (tool.target) {
    case TargetRule::None: return {typed, {}};
    case TargetRule::Address:
        // The four bytes of IPv4 always make an address; IPv6 text is typed freely.
        if (typed.isEmpty() || ipv6Range(typed) || IpAddress::parse(typed).value_or(IpAddress()).isV4())
            return {typed, {}};
        return {{}, QString::fromLatin1(kAddressRefusal)};
    case TargetRule::AsTyped:
        // Tested as typed: a leading blank refuses, trailing blanks stay.
        if (typed.isEmpty() || typed.front().isSpace())
            return {{}, refusal};
        if (tool.emptyServicesRefusal && options.services.services.isEmpty())
            return {{}, QString::fromLatin1(tool.emptyServicesRefusal)};
        return {typed.left(kTargetLength), {}};
    case TargetRule::Trimmed:
        if (typed.trimmed().isEmpty())
            return {{}, refusal};
        return {typed.trimmed(), {}};
    }
    return {{}, refusal};
}

bool runAnswered(int page, const LogLine &run)
{
    const LineRecord &target = run.record();
    switch (kTools[page].answer) {
    case AnswerRule::Always: return true;
    case AnswerRule::Echoes: return RunLog::summary(&run).echoes.received() > 0;
    case AnswerRule::ReachedTarget:
        return anyLine(run, [&](const LineRecord &line) {
            return line.kind == LineKind::Hop && !target.address.isNull() && line.address == target.address;
        });
    case AnswerRule::Found:
        return anyLine(run, [](const LineRecord &line) {
            return line.kind == LineKind::HostName || line.kind == LineKind::HostAddress
                || line.kind == LineKind::DnsRecord;
        });
    case AnswerRule::ScanAlive:
        return anyLine(run,
                       [](const LineRecord &line) { return line.kind == LineKind::ScanRow && isAnsweringRow(line); });
    case AnswerRule::ServiceUp:
        return anyLine(run, [](const LineRecord &line) { return line.kind == LineKind::Service && line.status == 1; });
    case AnswerRule::NoFailure:
        return !anyLine(run, [](const LineRecord &line) {
            return line.kind == LineKind::Failure || line.kind == LineKind::Timeout
                || (line.kind == LineKind::Reply && line.status != IP_SUCCESS);
        });
    }
    return false;
}
