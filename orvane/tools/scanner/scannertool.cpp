#include "scannertool.h"

#include "echocheck.h"
#include "namelookups.h"
#include "neighbours.h"
#include "portknocks.h"
#include "postedechoes.h"
#include "scanmemory.h"
#include "sweepplans.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kScanRequestSize = 32;
// Careful sweepers leave a little room between targets, so no network is flooded.
constexpr auto kPaceBetweenAddresses = std::chrono::microseconds(25);
// Rows started together in one trip to the window.
constexpr size_t kAddressesPerTrip = 64;
// An address whose echo has not answered by then gets its TCP ports tried
// too (when that is on): a host that answers at once is spared the connections.
constexpr auto kKnockAfter = std::chrono::milliseconds(10);

// What the probes found out, with the echo's round trip or the port that answered.
struct ScanOutcome {
    ScanStatus status = ScanStatus::NotAvailable;
    std::optional<uint32_t> roundTripUs;
    uint16_t port = 0;
};

LineRecord rowRecord(const IpAddress &address, const HostEntry *name, const ScanOutcome &outcome,
                     HardwareAddress hardware = 0)
{
    LineRecord record;
    record.kind = LineKind::ScanRow;
    record.address = address;
    record.name = name && name->found ? name->officialName : QString();
    record.status = static_cast<int>(outcome.status);
    record.roundTripUs = outcome.roundTripUs;
    record.scan.port = outcome.port;
    record.scan.hardware = hardware;
    return record;
}

// The "Name" column of a reverse lookup.
QString nameText(const HostEntry &name)
{
    return name.found ? name.officialName : QStringLiteral("Could not get host name");
}

// A new row for an address, in sweep order, while its answers are awaited.
LineId startRow(ToolContext &ctx, const QString &text, const IpAddress &address)
{
    const LineId row =
        InsertLine(ctx, 0, ImageProgress, QStringLiteral("Looking up host name..."), rowRecord(address, nullptr, {}));
    ctx.view.setColumnText(row, ScanAddressColumn, text);
    return row;
}

// Addresses in flight at once: their names looked up by NameLookups, their
// echoes posted on one ICMP handle, their TCP ports tried when an echo stays
// unanswered, and their rows shown, a batch per trip to the window, once all
// of that is known.
class AddressesInFlight {
public:
    // memory: the range's last scan, which each row with a status is compared with.
    AddressesInFlight(ToolContext &ctx, ScanMemory &memory) : ctx_(ctx), memory_(memory) {}

    // A group of new rows: their names asked for together, then each
    // started on its own (an echo, when status checks are on).
    void lookUp(const std::vector<std::pair<LineId, IpAddress>> &rows)
    {
        for (const auto &[row, address] : rows)
            addresses_[row].address = address;
        names_.lookUp(rows, threadLimit());
    }

    void start(LineId row, bool statusChecked)
    {
        Address &entry = addresses_.at(row);
        entry.checked = !statusChecked;
        entry.statusChecked = statusChecked;
        entry.firstEcho = Clock::now();
        if (statusChecked)
            sendEcho(row, entry);
    }

    int count() const { return int(addresses_.size()); }
    // Addresses shown so far that answered.
    int answering() const { return answering_; }

    // Takes in what ends, showing addresses as they complete, until a time
    // (the next address's turn) or until none is in flight.
    void progressUntil(std::chrono::steady_clock::time_point until)
    {
        do
            takeEnded(until);
        while (Clock::now() < until && count() > 0);
    }
    void waitBelow(int limit)
    {
        while (count() >= qMax(1, limit))
            takeEnded(Clock::now() + std::chrono::seconds(1));
    }

private:
    using Clock = std::chrono::steady_clock;
    // Ends are taken in batches: the thread wakes at most this often, not
    // once per answer or timeout.
    static constexpr auto kBatchEvery = std::chrono::milliseconds(20);
    // Connections are looked at more often: their answers come as fast as echoes'.
    static constexpr auto kKnockBatchEvery = std::chrono::milliseconds(2);
    static constexpr auto kShowEvery = std::chrono::milliseconds(25);

    enum class Knock { None, Running, Ended };
    struct Address {
        IpAddress address;
        bool statusChecked = false;
        bool named = false;
        bool checked = false;
        bool echoesEnded = false;
        int echoesSent = 0;
        Knock knock = Knock::None;
        Clock::time_point firstEcho;
        HostEntry name;
        ScanOutcome outcome;
    };

    // Waits until `until` at most for an echo, a connection or a lookup to
    // end, then shows the addresses complete.
    void takeEnded(Clock::time_point until)
    {
        const auto woken = Clock::now();
        const auto batch = knocksWanted() ? std::chrono::milliseconds(kKnockBatchEvery) : kBatchEvery;
        if (echoes_ && echoes_->outstanding() > 0) {
            // Echoes are waited for here; lookups ending meanwhile are seen at the next batch.
            // Rounded down: a pace under a millisecond waits for nothing.
            const auto left = std::chrono::floor<std::chrono::milliseconds>(until - woken).count();
            auto ended = echoes_->next(uint32_t(qBound<qint64>(0, qint64(left), qint64(batch.count()))));
            for (; ended; ended = echoes_->next(0))
                echoEnded(*ended);
            takeNames(Clock::now());
        } else {
            // Connections under way are looked at again within a batch.
            takeNames(knocks_.running() ? std::min(until, woken + batch) : until);
        }
        startDueKnocks();
        for (const PortKnocks::Ended &ended : knocks_.takeEnded())
            knockEnded(ended);
        names_.keepUp(threadLimit());
        // Shown a batch at a time: one trip to the window per address would
        // cost more than its echo.
        if (Clock::now() - lastShown_ >= kShowEvery || allComplete()) {
            showComplete();
            lastShown_ = Clock::now();
        }
        if (count() > 0)
            std::this_thread::sleep_until(std::min(until, woken + batch));
    }

    int threadLimit() const { return qMax(1, ctx_.options.scanner.parallel.load()); }
    bool knocksWanted() const { return ctx_.options.scanner.tcpFallback && !ctx_.lists.scanPorts.isEmpty(); }
    // Connections end with the address's echoes (the first echo's send and a
    // timeout for each); started after them, they get a timeout of their own.
    Clock::time_point knockDeadline(const Address &entry) const
    {
        const auto timeout = std::chrono::seconds(ctx_.options.scanner.timeout.load());
        if (entry.echoesEnded)
            return Clock::now() + timeout;
        return entry.firstEcho + timeout * (ctx_.options.scanner.retries.load() + 1);
    }

    // The handle is opened on the first echo; should that fail, on the next.
    void sendEcho(LineId row, Address &entry)
    {
        if (!echoes_ || !echoes_->opened())
            echoes_ = std::make_unique<PostedEchoes>(ctx_.icmp, kScanRequestSize);
        // Timeout and retries are read for every echo.
        const uint32_t timeoutMs = static_cast<uint32_t>(ctx_.options.scanner.timeout) * 1000;
        const auto sequence = echoes_->opened() ? echoes_->post(entry.address, timeoutMs) : std::nullopt;
        if (!sequence) {
            entry.outcome = {}; // no status to be had from echoes
            echoesEnded(row, entry);
            return;
        }
        ++entry.echoesSent;
        echoRows_[*sequence] = row;
    }

    // The last echo's outcome counts unless the host answers.
    void echoEnded(const PostedEchoes::Ended &ended)
    {
        const auto row = echoRows_.find(ended.sequence);
        if (row == echoRows_.end())
            return;
        const LineId line = row->second;
        echoRows_.erase(row);
        Address &entry = addresses_.at(line);
        if (ended.answered && ended.reply.from == entry.address) {
            entry.outcome = {ScanStatus::Alive, ended.reply.roundTripUs};
            entry.checked = true;
            if (entry.knock == Knock::Running)
                knocks_.cancel(line);
            return;
        }
        entry.outcome.status = ended.answered ? ScanStatus::Unreachable : ScanStatus::NoAnswer;
        if (entry.echoesSent <= ctx_.options.scanner.retries)
            sendEcho(line, entry);
        else
            echoesEnded(line, entry);
    }

    // No echo answered: the address is checked unless its ports are still to be tried.
    void echoesEnded(LineId row, Address &entry)
    {
        entry.echoesEnded = true;
        if (entry.knock == Knock::None && knocksWanted())
            startKnock(row, entry, knockDeadline(entry));
        entry.checked = entry.knock == Knock::Ended || (entry.knock == Knock::None && !knocksWanted());
    }

    void startKnock(LineId row, Address &entry, Clock::time_point until)
    {
        if (!knocks_.start(row, entry.address, ctx_.lists.scanPorts, until))
            return; // out of sockets for now: tried again at the next batch
        entry.knock = Knock::Running;
    }

    void startDueKnocks()
    {
        if (!knocksWanted())
            return;
        const auto due = Clock::now() - kKnockAfter;
        for (auto &[row, entry] : addresses_)
            if (entry.statusChecked && !entry.checked && entry.knock == Knock::None && entry.firstEcho <= due)
                startKnock(row, entry, knockDeadline(entry));
    }

    // A port that accepted or refused decides; else the echoes' outcome stands.
    void knockEnded(const PortKnocks::Ended &ended)
    {
        Address &entry = addresses_.at(ended.key);
        entry.knock = Knock::Ended;
        if (ended.answer) {
            const auto &[port, accepted] = *ended.answer;
            entry.outcome = {accepted ? ScanStatus::AliveByTcp : ScanStatus::AliveByRefusal, std::nullopt, port};
            entry.checked = true;
            // Echoes still out for it are not waited for.
            for (auto it = echoRows_.begin(); it != echoRows_.end();)
                it = it->second == ended.key ? echoRows_.erase(it) : std::next(it);
            return;
        }
        entry.checked = entry.echoesEnded;
    }

    void takeNames(Clock::time_point until)
    {
        for (auto &[row, name] : names_.takeEnded(until)) {
            Address &entry = addresses_.at(row);
            entry.name = std::move(name);
            entry.named = true;
        }
    }

    bool allComplete() const
    {
        return std::all_of(addresses_.begin(), addresses_.end(),
                           [](const auto &entry) { return entry.second.named && entry.second.checked; });
    }

    void showComplete()
    {
        std::vector<std::pair<LineId, Address>> complete;
        for (auto it = addresses_.begin(); it != addresses_.end();) {
            if (it->second.named && it->second.checked) {
                complete.emplace_back(*it);
                it = addresses_.erase(it);
            } else {
                ++it;
            }
        }
        if (complete.empty())
            return;
        // A host on an attached network that answered is in the kernel's neighbour table.
        const bool anyAnswered = std::any_of(complete.begin(), complete.end(), [](const auto &entry) {
            return isAnswering(entry.second.outcome.status);
        });
        const auto neighbours = anyAnswered ? neighbourTable() : decltype(neighbourTable()){};
        ctx_.view.together([&] {
            for (const auto &[row, entry] : complete) {
                const auto neighbour = neighbours.find(entry.address);
                const HardwareAddress hardware = neighbour != neighbours.end() ? neighbour->second : 0;
                SetLineText(ctx_, row, nameText(entry.name));
                show(row, entry, hardware);
                answering_ += isAnswering(entry.outcome.status);
            }
        });
    }

    // A row's outcome: its columns, its icon and its record.
    void show(LineId row, const Address &entry, HardwareAddress hardware)
    {
        ScanChange change = ScanChange::Same;
        if (entry.statusChecked) {
            change = memory_.compare(entry.address, isAnswering(entry.outcome.status));
            memory_.rememberHardware(entry.address, hardware);
            // A host gone shows the MAC it answered from.
            if (change == ScanChange::Gone && !hardware)
                hardware = memory_.hardwareOf(entry.address);
        }
        LineRecord record = rowRecord(entry.address, &entry.name, entry.outcome, hardware);
        record.scan.change = change;
        if (entry.statusChecked)
            ctx_.view.setColumnText(row, ScanChangeColumn, scanChangeText(change));
        ctx_.view.setColumnText(row, ScanStatusColumn, scanRowStatusText(record));
        if (hardware) {
            ctx_.view.setColumnText(row, ScanMacColumn, hardwareAddressText(hardware));
            ctx_.view.setColumnText(row, ScanVendorColumn, hardwareVendor(hardware));
        }
        ctx_.view.setLineImage(row, scannerIcon(entry.statusChecked, entry.outcome.status, entry.name.found));
        ctx_.view.setLineRecord(row, record);
    }

    ToolContext &ctx_;
    ScanMemory &memory_;
    NameLookups names_;
    std::unique_ptr<PostedEchoes> echoes_;
    PortKnocks knocks_;
    std::map<LineId, Address> addresses_;
    std::map<uint16_t, LineId> echoRows_;
    Clock::time_point lastShown_;
    int answering_ = 0;
};

} // namespace

int scannerIcon(bool statusChecked, ScanStatus status, bool nameFound)
{
    if (statusChecked && isAnswering(status))
        return ImageComputer;
    if (!nameFound)
        return ImageFailure;
    if (!statusChecked || status == ScanStatus::NotAvailable)
        return ImageComputer;
    return ImageCrossedComputer;
}

void runScannerTool(ToolContext &ctx)
{
    beginToolRun(ctx);
    offerStop(ctx); // from the first address on
    SweepPlan plan = sweepPlanFor(ctx);
    if (!plan.failure.isEmpty()) {
        InsertLine(ctx, 0, ImageFailure, plan.failure, failureRecord());
        return endToolRun(ctx, 0);
    }
    ScanMemory memory(plan.range);
    int swept = 0;
    bool statusChecked = false;
    const auto nextAddress = [&](QString &text, IpAddress &address) {
        ++swept;
        statusChecked = statusChecked || ctx.options.scanner.enabled;
        bool last = false;
        address = plan.next(last);
        if (last)
            ctx.state.keepGoing = 0;
        text = address.toString();
    };

    AddressesInFlight inFlight(ctx, memory);
    do {
        // How many at once, and the status switch, are read for every address.
        const int atOnce = qMax(1, ctx.options.scanner.parallel.load());
        inFlight.waitBelow(atOnce);
        // Rows for a group of addresses in one trip to the window, then their
        // echoes a little apart.
        std::vector<std::pair<LineId, IpAddress>> group;
        ctx.view.together([&] {
            while (ctx.state.keepGoing && inFlight.count() + int(group.size()) < atOnce
                   && group.size() < kAddressesPerTrip) {
                QString text;
                IpAddress address;
                nextAddress(text, address);
                group.emplace_back(startRow(ctx, text, address), address);
            }
        });
        inFlight.lookUp(group);
        // Each address has its turn; one that comes late is not waited for.
        auto turn = std::chrono::steady_clock::now();
        for (const auto &entry : group) {
            inFlight.start(entry.first, ctx.options.scanner.enabled);
            turn += kPaceBetweenAddresses;
            if (std::chrono::steady_clock::now() < turn)
                inFlight.progressUntil(turn);
        }
    } while (ctx.state.keepGoing);
    inFlight.waitBelow(1); // Stop starts no new address; those under way end
    if (statusChecked) {
        InsertLine(ctx, 0, ImageDetail, QStringLiteral("%1 of %2 answering").arg(inFlight.answering()).arg(swept));
        if (memory.hasPrevious())
            InsertLine(
                ctx, 0, ImageDetail,
                QStringLiteral("%1 new, %2 gone since the last scan").arg(memory.newCount()).arg(memory.goneCount()));
        if (!memory.save())
            InsertLine(ctx, 0, ImageFailure,
                       QStringLiteral("This scan could not be kept for comparison in %1").arg(ScanMemory::fileName()));
    }

    endToolRun(ctx, 0);
}
