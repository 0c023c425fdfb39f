#include "scannertool.h"

#include "echocheck.h"
#include "namelookups.h"
#include "postedechoes.h"
#include "runstatistics.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kScanRequestSize = 32;
// Careful sweepers leave a little room between targets, so no network is flooded.
constexpr auto kPaceBetweenAddresses = std::chrono::milliseconds(1);
// Rows started together in one trip to the window.
constexpr size_t kAddressesPerTrip = 64;

enum Column { NameColumn = 0, AddressColumn = 1, StatusColumn = 2 };

// What the echoes found out, with the answer's round trip when there was one.
struct ScanOutcome {
    ScanStatus status = ScanStatus::NotAvailable;
    std::optional<uint32_t> roundTripUs;
};

LineRecord rowRecord(const IpAddress &address, const HostEntry *name, const ScanOutcome &outcome)
{
    LineRecord record;
    record.kind = LineKind::ScanRow;
    record.address = address;
    record.name = name && name->found ? name->officialName : QString();
    record.status = static_cast<int>(outcome.status);
    record.roundTripUs = outcome.roundTripUs;
    return record;
}

QString statusText(const ScanOutcome &outcome)
{
    const QString text = scanStatusText(outcome.status);
    if (!outcome.roundTripUs)
        return text;
    return QStringLiteral("%1 (%2 ms)").arg(text, millisecondsText(*outcome.roundTripUs / 1000.0));
}

// Up to "Retries" + 1 echoes, one after the other; the last one's outcome
// counts unless the host answers. Timeout and retries are read for every echo.
ScanOutcome checkStatus(const IcmpFunctions &icmp, const ScannerOptions &options, const IpAddress &address)
{
    EchoSession echo(icmp, kScanRequestSize);
    if (!echo.opened() || !echo.allocated())
        return {};
    ScanOutcome outcome{ScanStatus::NoAnswer, std::nullopt};
    for (int attempt = 0; attempt <= options.retries; ++attempt) {
        const uint32_t timeoutMs = static_cast<uint32_t>(options.timeout) * 1000;
        const EchoCheck check = checkEcho(echo, address, timeoutMs);
        switch (check.outcome) {
        case EchoOutcome::Alive: return {ScanStatus::Alive, check.reply.roundTripUs};
        case EchoOutcome::AnsweredByOther: outcome.status = ScanStatus::Unreachable; break;
        case EchoOutcome::NoAnswer: outcome.status = ScanStatus::NoAnswer; break;
        case EchoOutcome::SendFailed: return {}; // no status to be had
        }
    }
    return outcome;
}

// The "Name" column of a reverse lookup.
QString nameText(const HostEntry &name)
{
    return name.found ? name.officialName : QStringLiteral("Could not get host name");
}

// A row's outcome: its status, its icon and its record.
void showOutcome(ToolContext &ctx, LineId row, const IpAddress &address, const HostEntry &name, bool statusChecked,
                 const ScanOutcome &outcome)
{
    ctx.view.setColumnText(row, StatusColumn, statusText(outcome));
    ctx.view.setLineImage(row, scannerIcon(statusChecked, outcome.status, name.found));
    ctx.view.setLineRecord(row, rowRecord(address, &name, outcome));
}

// A new row for an address, in sweep order, while its answers are awaited.
LineId startRow(ToolContext &ctx, const QString &text, const IpAddress &address)
{
    const LineId row =
        InsertLine(ctx, 0, ImageProgress, QStringLiteral("Looking up host name..."), rowRecord(address, nullptr, {}));
    ctx.view.setColumnText(row, AddressColumn, text);
    return row;
}

ScanStatus scanAddress(ToolContext &ctx, const QString &text, const IpAddress &address)
{
    const LineId row = startRow(ctx, text, address);
    const HostEntry name = lookUpAddress(address);
    SetLineText(ctx, row, nameText(name));
    // The switch is read for every address.
    const bool statusChecked = ctx.options.scanner.enabled;
    ScanOutcome outcome;
    if (statusChecked) {
        ctx.view.setColumnText(row, StatusColumn, QStringLiteral("Checking host..."));
        outcome = checkStatus(ctx.icmp, ctx.options.scanner, address);
    }
    showOutcome(ctx, row, address, name, statusChecked, outcome);
    return outcome.status;
}

// Addresses in flight at once: their names looked up by NameLookups, their
// echoes posted on one ICMP handle, and their rows shown, a batch per trip to
// the window, once both are known.
class AddressesInFlight {
public:
    explicit AddressesInFlight(ToolContext &ctx) : ctx_(ctx) {}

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
        if (statusChecked)
            sendEcho(row, entry);
    }

    int count() const { return int(addresses_.size()); }
    // Addresses shown so far that answered.
    int answering() const { return answering_; }

    // Takes in what ends, showing addresses as they complete, for a while
    // (the pace between two addresses) or until fewer than limit are in flight.
    void progressFor(std::chrono::milliseconds pace)
    {
        const auto until = Clock::now() + pace;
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
    static constexpr auto kShowEvery = std::chrono::milliseconds(100);

    // Waits until `until` at most for an echo or a lookup to end, then shows
    // the addresses complete.
    void takeEnded(Clock::time_point until)
    {
        const auto woken = Clock::now();
        if (echoes_ && echoes_->outstanding() > 0) {
            // Echoes are waited for here; lookups ending meanwhile are seen at the next batch.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - woken).count();
            auto ended = echoes_->next(uint32_t(qBound<qint64>(0, qint64(left), qint64(kBatchEvery.count()))));
            for (; ended; ended = echoes_->next(0))
                echoEnded(*ended);
            takeNames(Clock::now());
        } else {
            takeNames(until);
        }
        names_.keepUp(threadLimit());
        // Shown a batch at a time: one trip to the window per address would
        // cost more than its echo.
        if (Clock::now() - lastShown_ >= kShowEvery || allComplete()) {
            showComplete();
            lastShown_ = Clock::now();
        }
        if (count() > 0)
            std::this_thread::sleep_until(std::min(until, woken + kBatchEvery));
    }

    int threadLimit() const { return qMax(1, ctx_.options.scanner.parallel.load()); }

    struct Address {
        IpAddress address;
        bool statusChecked = false;
        bool named = false;
        bool checked = false;
        int echoesSent = 0;
        HostEntry name;
        ScanOutcome outcome;
    };

    // The handle is opened on the first echo; should that fail, on the next.
    void sendEcho(LineId row, Address &entry)
    {
        if (!echoes_ || !echoes_->opened())
            echoes_ = std::make_unique<PostedEchoes>(ctx_.icmp, kScanRequestSize);
        // Timeout and retries are read for every echo.
        const uint32_t timeoutMs = static_cast<uint32_t>(ctx_.options.scanner.timeout) * 1000;
        const auto sequence = echoes_->opened() ? echoes_->post(entry.address, timeoutMs) : std::nullopt;
        if (!sequence) {
            entry.outcome = {}; // no status to be had
            entry.checked = true;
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
            return;
        }
        entry.outcome.status = ended.answered ? ScanStatus::Unreachable : ScanStatus::NoAnswer;
        if (entry.echoesSent <= ctx_.options.scanner.retries)
            sendEcho(line, entry);
        else
            entry.checked = true;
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
        ctx_.view.together([&] {
            for (const auto &[row, entry] : complete) {
                SetLineText(ctx_, row, nameText(entry.name));
                showOutcome(ctx_, row, entry.address, entry.name, entry.statusChecked, entry.outcome);
                answering_ += entry.outcome.status == ScanStatus::Alive;
            }
        });
    }

    ToolContext &ctx_;
    NameLookups names_;
    std::unique_ptr<PostedEchoes> echoes_;
    std::map<LineId, Address> addresses_;
    std::map<uint16_t, LineId> echoRows_;
    Clock::time_point lastShown_;
    int answering_ = 0;
};

} // namespace

QString scanStatusText(ScanStatus status)
{
    switch (status) {
    case ScanStatus::Alive: return QStringLiteral("Host is alive");
    case ScanStatus::Unreachable: return QStringLiteral("Destination host unreachable");
    case ScanStatus::NoAnswer: return QStringLiteral("No answer from host");
    case ScanStatus::NotAvailable: break;
    }
    return QStringLiteral("N/A");
}

int scannerIcon(bool statusChecked, ScanStatus status, bool nameFound)
{
    if (statusChecked && status == ScanStatus::Alive)
        return ImageComputer;
    if (!nameFound)
        return ImageFailure;
    if (!statusChecked || status == ScanStatus::NotAvailable)
        return ImageComputer;
    return ImageCrossedComputer;
}

void runScannerTool(ToolContext &ctx)
{
    ctx.state.running = 1;
    ctx.view.setButtonEnabled(true); // Stop is available from the first address on
    ctx.view.offerStop();
    const QStringList range = ctx.state.target.split(QLatin1Char('-'));
    const QStringList parts = range.first().split(QLatin1Char('.'));
    int bytes[4] = {};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        bytes[i] = qBound(0, parts[i].toInt(), 255);
    // "a.b.c.d-e" ends the sweep at e (from e down to d, descending); "a.b.c.d"
    // goes on to the end of its /24.
    int low = 0, high = 255;
    if (range.size() == 2) {
        const int end = qBound(0, range[1].toInt(), 255);
        low = qMin(bytes[3], end);
        high = qMax(bytes[3], end);
        bytes[3] = ctx.options.scanner.ascending ? low : high;
    }

    int swept = 0;
    int answeredOneByOne = 0;
    bool statusChecked = false;
    // The next address of the sweep; the direction is read for every address.
    const auto nextAddress = [&](QString &text, IpAddress &address) {
        ++swept;
        statusChecked = statusChecked || ctx.options.scanner.enabled;
        const bool ascending = ctx.options.scanner.ascending;
        if ((ascending && bytes[3] >= high) || (!ascending && bytes[3] <= low))
            ctx.state.keepGoing = 0; // this address is the last
        text = QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
        const uint8_t raw[4] = {uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
        IPAddr networkOrder = 0;
        std::memcpy(&networkOrder, raw, sizeof networkOrder);
        address = IpAddress::fromIPv4(networkOrder);
        bytes[3] += ascending ? 1 : -1;
    };

    AddressesInFlight inFlight(ctx);
    do {
        // How many at once, and the status switch, are read for every address.
        const int atOnce = ctx.options.scanner.parallel;
        QString text;
        IpAddress address;
        if (atOnce <= 1) {
            inFlight.waitBelow(1);
            nextAddress(text, address);
            answeredOneByOne += scanAddress(ctx, text, address) == ScanStatus::Alive;
            continue;
        }
        inFlight.waitBelow(atOnce);
        // Rows for a group of addresses in one trip to the window, then their
        // echoes a little apart.
        std::vector<std::pair<LineId, IpAddress>> group;
        ctx.view.together([&] {
            while (ctx.state.keepGoing && inFlight.count() + int(group.size()) < atOnce
                   && group.size() < kAddressesPerTrip) {
                nextAddress(text, address);
                group.emplace_back(startRow(ctx, text, address), address);
            }
        });
        inFlight.lookUp(group);
        for (const auto &entry : group) {
            inFlight.start(entry.first, ctx.options.scanner.enabled);
            inFlight.progressFor(kPaceBetweenAddresses);
        }
    } while (ctx.state.keepGoing);
    inFlight.waitBelow(1); // Stop starts no new address; those under way end
    if (statusChecked)
        InsertLine(ctx, 0, ImageDetail,
                   QStringLiteral("%1 of %2 answering").arg(inFlight.answering() + answeredOneByOne).arg(swept));

    endToolRun(ctx, 0, QStringLiteral("Start"));
}
