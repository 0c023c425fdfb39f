#include "scannertool.h"

#include "echocheck.h"
#include "resolver.h"
#include "workerthreads.h"

#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kScanRequestSize = 32;
// Careful sweepers leave a little room between targets, so no network is flooded.
constexpr auto kPaceBetweenAddresses = std::chrono::milliseconds(1);
// Rows started together in one trip to the window.
constexpr size_t kAddressesPerTrip = 16;

enum Column { NameColumn = 0, AddressColumn = 1, StatusColumn = 2 };

// What one address turned out to be.
struct AddressResult {
    LineId row = 0;
    QString name;
    ScanStatus status = ScanStatus::NotAvailable;
    int icon = ImageComputer;
    LineRecord record;
};

LineRecord rowRecord(const IpAddress &address, const HostEntry *name, ScanStatus status)
{
    LineRecord record;
    record.kind = LineKind::ScanRow;
    record.address = address;
    record.name = name && name->found ? name->officialName : QString();
    record.status = static_cast<int>(status);
    return record;
}

// Up to "Retries" + 1 echoes, one after the other; the last one's outcome
// counts unless the host answers. Timeout and retries are read for every echo.
ScanStatus checkStatus(const IcmpFunctions &icmp, const ScannerOptions &options, const IpAddress &address)
{
    EchoSession echo(icmp, kScanRequestSize);
    if (!echo.opened() || !echo.allocated())
        return ScanStatus::NotAvailable;
    ScanStatus status = ScanStatus::NoAnswer;
    for (int attempt = 0; attempt <= options.retries; ++attempt) {
        const uint32_t timeoutMs = static_cast<uint32_t>(options.timeout) * 1000;
        switch (checkEcho(echo, address, timeoutMs).outcome) {
        case EchoOutcome::Alive: return ScanStatus::Alive;
        case EchoOutcome::AnsweredByOther: status = ScanStatus::Unreachable; break;
        case EchoOutcome::NoAnswer: status = ScanStatus::NoAnswer; break;
        case EchoOutcome::SendFailed: return ScanStatus::NotAvailable; // no status to be had
        }
    }
    return status;
}

// The "Name" column of a reverse lookup.
QString nameText(const HostEntry &name)
{
    return name.found ? name.officialName : QStringLiteral("Could not get host name");
}

// The reverse name and, when asked, the status of one address.
AddressResult examine(const IcmpFunctions &icmp, const ScannerOptions &options, bool statusChecked,
                      const IpAddress &address)
{
    AddressResult result;
    const HostEntry name = lookUpAddress(address);
    result.name = nameText(name);
    result.status = statusChecked ? checkStatus(icmp, options, address) : ScanStatus::NotAvailable;
    result.icon = scannerIcon(statusChecked, result.status, name.found);
    result.record = rowRecord(address, &name, result.status);
    return result;
}

void showResult(ToolContext &ctx, const AddressResult &result)
{
    SetLineText(ctx, result.row, result.name);
    ctx.view.setColumnText(result.row, StatusColumn, scanStatusText(result.status));
    ctx.view.setLineImage(result.row, result.icon);
    ctx.view.setLineRecord(result.row, result.record);
}

// A new row for an address, in sweep order, while its answers are awaited.
LineId startRow(ToolContext &ctx, const QString &text, const IpAddress &address)
{
    ctx.view.setInputText(text);
    const LineId row = InsertLine(ctx, 0, ImageProgress, QStringLiteral("Looking up host name..."),
                                  rowRecord(address, nullptr, ScanStatus::NotAvailable));
    ctx.view.setColumnText(row, AddressColumn, text);
    return row;
}

void scanAddress(ToolContext &ctx, const QString &text, const IpAddress &address)
{
    const LineId row = startRow(ctx, text, address);
    const HostEntry name = lookUpAddress(address);
    SetLineText(ctx, row, nameText(name));
    // The switch is read for every address.
    const bool statusChecked = ctx.options.scanner.enabled;
    ScanStatus status = ScanStatus::NotAvailable;
    if (statusChecked) {
        ctx.view.setColumnText(row, StatusColumn, QStringLiteral("Checking host..."));
        status = checkStatus(ctx.icmp, ctx.options.scanner, address);
    }
    ctx.view.setColumnText(row, StatusColumn, scanStatusText(status));
    ctx.view.setLineImage(row, scannerIcon(statusChecked, status, name.found));
    ctx.view.setLineRecord(row, rowRecord(address, &name, status));
}

// Addresses examined on threads of their own, their results shown by the
// sweep's worker as they come.
class AddressesInFlight {
public:
    explicit AddressesInFlight(ToolContext &ctx) : ctx_(ctx), shared_(std::make_shared<Shared>()) {}

    void start(LineId row, const IpAddress &address, bool statusChecked)
    {
        ++inFlight_;
        const auto shared = shared_;
        const IcmpFunctions icmp = ctx_.icmp;
        const ScannerOptions &options = ctx_.options.scanner; // outlives every address: finish() waits
        const auto job = [shared, icmp, &options, statusChecked, address, row] {
            AddressResult result = examine(icmp, options, statusChecked, address);
            result.row = row;
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->done.push_back(result);
            shared->changed.notify_one();
        };
        if (!startWorkerThread(job))
            job(); // out of threads: this one is examined here
    }

    // Shows what has come, in one trip to the window; with waitFor, first
    // waits until fewer than that many addresses are still out.
    void showDone(int waitFor = 0)
    {
        std::deque<AddressResult> done;
        {
            std::unique_lock<std::mutex> lock(shared_->mutex);
            shared_->changed.wait(lock, [&] { return inFlight_ - int(shared_->done.size()) < qMax(1, waitFor); });
            done.swap(shared_->done);
        }
        if (done.empty())
            return;
        ctx_.view.together([&] {
            for (const AddressResult &result : done)
                showResult(ctx_, result);
        });
        inFlight_ -= int(done.size());
    }

    int count() const { return inFlight_; }

    void finish()
    {
        while (inFlight_ > 0)
            showDone(1);
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<AddressResult> done;
    };
    ToolContext &ctx_;
    std::shared_ptr<Shared> shared_;
    int inFlight_ = 0;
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
    const QStringList parts = ctx.state.target.split(QLatin1Char('.'));
    int bytes[4] = {};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        bytes[i] = qBound(0, parts[i].toInt(), 255);

    // The next address of the sweep; the direction is read for every address.
    const auto nextAddress = [&](QString &text, IpAddress &address) {
        const bool ascending = ctx.options.scanner.ascending;
        if ((ascending && bytes[3] == 255) || (!ascending && bytes[3] == 0))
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
            inFlight.finish();
            nextAddress(text, address);
            scanAddress(ctx, text, address);
            continue;
        }
        inFlight.showDone(atOnce);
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
        for (const auto &[row, groupAddress] : group) {
            inFlight.start(row, groupAddress, ctx.options.scanner.enabled);
            std::this_thread::sleep_for(kPaceBetweenAddresses);
        }
    } while (ctx.state.keepGoing);
    inFlight.finish(); // Stop starts no new address; those under way end

    endToolRun(ctx, 0, QStringLiteral("Start"));
}
