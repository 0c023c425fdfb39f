#include "pagedescriptions.h"

namespace {

constexpr HistoryName kNoHistory{nullptr, nullptr};

// One row per page, in page order.
// clang-format off
const PageDescription kPages[PageCount] = {
    {"Local Info", "localinfo", "Host:", InputKind::ReadOnlyField, "&Response:", ViewKind::Tree, "Refresh", 1007,
     StartPolicy::Refresh, kNoHistory, false,
     PrintRoutine::Tree, "Local Info Summary", SendToRule::LocalInfoLine, NoMenuExtras, COptionsSheet::PingTracePosition, {"Local &Info", 32774, 0, 0, 0}, LatencyGraphKind::None},
    {"Ping", "ping", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1012,
     StartPolicy::StartStop, {"Hosts", "Ping Host %1"}, true,
     PrintRoutine::Tree, "Ping Summary", SendToRule::FinishedRun, NoMenuExtras, COptionsSheet::PingTracePosition, {"Pi&ng", 32775, 32793, 0, 0}, LatencyGraphKind::ByEcho},
    {"Trace", "trace", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1017,
     StartPolicy::StartStop, {"Hosts", "Trace Host %1"}, true,
     PrintRoutine::Tree, "Trace Summary", SendToRule::TraceLine, NoMenuExtras, COptionsSheet::PingTracePosition, {"&Trace", 32776, 32794, 0, 0}, LatencyGraphKind::ByHop, true},
    {"Lookup", "lookup", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1022,
     StartPolicy::WindowThread, {"Hosts", "Lookup Host %1"}, true,
     PrintRoutine::Tree, "Lookup Summary", SendToRule::LookupLine, NoMenuExtras, COptionsSheet::PingTracePosition, {"Look&up", 32777, 32795, 0, 0}, LatencyGraphKind::None, false, true},
    {"Finger", "finger", "&Query:", InputKind::HistoryBox, "&Response:", ViewKind::Text, "Start", 1027,
     StartPolicy::StartOnce, {"Queries", "Finger Query %1"}, true,
     PrintRoutine::Text, "Finger Summary", SendToRule::None, CopyItems, COptionsSheet::PingTracePosition, {"&Finger", 32778, 32796, 32802, 32803}, LatencyGraphKind::None},
    {"Whois", "whois", "&Query:", InputKind::HistoryBox, "&Response:", ViewKind::Text, "Start", 1032,
     StartPolicy::StartOnce, {"Queries", "Whois Query %1"}, true,
     PrintRoutine::Text, "Whois Summary", SendToRule::None, CopyItems, COptionsSheet::WhoisPosition, {"&Whois", 32779, 32797, 32804, 32805}, LatencyGraphKind::None},
    {"Daytime", "daytime", "&Server:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1037,
     StartPolicy::StartOnce, {"Servers", "Daytime Server %1"}, true,
     PrintRoutine::Tree, "Daytime Summary", SendToRule::FinishedRun, NoMenuExtras, COptionsSheet::PingTracePosition, {"&Daytime", 32780, 32798, 0, 0}, LatencyGraphKind::None},
    {"Time", "time", "&Server:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1042,
     StartPolicy::StartOnce, {"Servers", "Time Server %1"}, true,
     PrintRoutine::Tree, "Time Summary", SendToRule::FinishedRun, SynchronizeItem, COptionsSheet::PingTracePosition, {"Ti&me", 32781, 32799, 0, 0}, LatencyGraphKind::None},
    {"Scanner", "scanner", "&Address:", InputKind::AddressField, "Ho&sts:", ViewKind::List, "Start", 1047,
     StartPolicy::StartStop, kNoHistory, true,
     PrintRoutine::List, "Scanner Summary", SendToRule::ScannerRow, NoMenuExtras, COptionsSheet::ScannerPosition, {"&Scanner", 32782, 32800, 0, 0}, LatencyGraphKind::None},
    {"Services", "services", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Check", 1052,
     StartPolicy::StartStop, {"Hosts", "Services Host %1"}, true,
     PrintRoutine::Tree, "Services Summary", SendToRule::ServicesRun, NoMenuExtras, COptionsSheet::ServicesPosition, {"S&ervices", 32783, 32801, 0, 0}, LatencyGraphKind::None},
};
// clang-format on

} // namespace

const PageDescription &describePage(int page)
{
    return kPages[page];
}

HistoryNames pageHistoryNames()
{
    HistoryNames names;
    for (int page = 0; page < PageCount; ++page)
        if (kPages[page].history.section)
            names.append({page, kPages[page].history});
    return names;
}
