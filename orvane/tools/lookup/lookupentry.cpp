#include "dnsquery.h"
#include "lookuptool.h"
#include "toolentry.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// Work handed from the resolution's thread to the one that waits for it.
struct Deliveries {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> work;
};

// Lookup away from the window: this thread plays the window thread's part,
// waiting for the answer and cancelling it once asked to stop.
void runLookupTool(ToolContext &ctx)
{
    auto deliveries = std::make_shared<Deliveries>();
    LookupTool lookup(ctx, nullptr, [deliveries](std::function<void()> work) {
        const std::lock_guard lock(deliveries->mutex);
        deliveries->work.push_back(std::move(work));
        deliveries->arrived.notify_one();
    });
    lookup.start();
    while (ctx.state.running) {
        std::unique_lock lock(deliveries->mutex);
        deliveries->arrived.wait_for(lock, std::chrono::milliseconds(50), [&] { return !deliveries->work.empty(); });
        if (!deliveries->work.empty()) {
            const std::function<void()> work = std::move(deliveries->work.front());
            deliveries->work.pop_front();
            lock.unlock();
            work();
        } else if (!ctx.state.keepGoing) {
            lock.unlock();
            lookup.stop();
        }
    }
}

QString recordTypeNames()
{
    QStringList names;
    for (const RecordTypeChoice &choice : recordTypeChoices())
        names << QString::fromLatin1(choice.name);
    return names.join(QStringLiteral(", "));
}

QString recordType(const QString &value, ReportSetup &setup)
{
    LookupRequest request = requestOf<LookupRequest>(setup.state);
    request.recordType = recordTypeIndex(value);
    if (request.recordType < 0)
        return QStringLiteral("--type takes one of: %1").arg(recordTypeNames());
    setup.state.request = request;
    return {};
}

QString dnsServer(const QString &value, ReportSetup &setup)
{
    if (!parseDnsServer(value))
        return QStringLiteral("--server takes an address or a name, with :PORT if not 53");
    LookupRequest request = requestOf<LookupRequest>(setup.state);
    request.dnsServer = value;
    setup.state.request = request;
    return {};
}

} // namespace

ToolEntry describeLookup()
{
    ToolEntry tool;
    tool.commandName = "lookup";
    tool.tabText = "Lookup";
    tool.tabImage = "lookup";
    tool.commands = {"Look&up", 32777, 32795, 0, 0};
    tool.targetHelp = "a host name or address";
    tool.inputLabel = "Ho&st:";
    tool.firstControlId = 1022;
    tool.start = StartPolicy::WindowThread;
    tool.recordQuery = true;
    tool.history = {"Hosts", "Lookup Host %1"};
    tool.printTitle = "Lookup Summary";
    tool.sendTo = SendToRule::LookupLine;
    tool.refusal = kHostRefusal;
    tool.worker = runLookupTool;
    tool.answered = foundIn;
    static const QByteArray typeHelp =
        QStringLiteral("the record type to ask a DNS server for: %1").arg(recordTypeNames()).toLatin1();
    tool.flags = {
        {"type", "TYPE", typeHelp.constData(), recordType},
        {"server", "SERVER", "the DNS server to ask, ADDRESS or NAME with :PORT", dnsServer},
    };
    return tool;
}
