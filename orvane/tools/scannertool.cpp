#include "scannertool.h"

#include "echocheck.h"
#include "resolver.h"

#include <QStringList>

#include <cstring>

namespace {

constexpr int kScanRequestSize = 32;
const char *const kAlive = "Host is alive";
const char *const kNotAvailable = "N/A";

enum Column { NameColumn = 0, AddressColumn = 1, StatusColumn = 2 };

// Up to "Retries" + 1 echoes, one after the other; the last one's outcome
// counts unless the host answers. Timeout and retries are read for every echo.
QString checkStatus(ToolContext &ctx, IPAddr address)
{
    EchoSession echo(ctx.icmp, kScanRequestSize);
    if (!echo.opened() || !echo.allocated())
        return QString::fromLatin1(kNotAvailable);
    const ScannerOptions &options = ctx.options.scanner;
    QString status;
    for (int attempt = 0; attempt <= options.retries; ++attempt) {
        const uint32_t timeoutMs = static_cast<uint32_t>(options.timeout) * 1000;
        switch (checkEcho(echo, address, timeoutMs).outcome) {
        case EchoOutcome::Alive: return QString::fromLatin1(kAlive);
        case EchoOutcome::AnsweredByOther: status = QStringLiteral("Destination host unreachable"); break;
        case EchoOutcome::NoAnswer: status = QStringLiteral("No answer from host"); break;
        case EchoOutcome::SendFailed: return QString::fromLatin1(kNotAvailable); // no status to be had
        }
    }
    return status;
}

void scanAddress(ToolContext &ctx, const QString &text, IPAddr address)
{
    ctx.view.setInputText(text);
    const LineId row = InsertLine(ctx, 0, ImageProgress, QStringLiteral("Looking up host name..."));
    ctx.view.setColumnText(row, AddressColumn, text);

    const HostEntry name = lookUpAddress(address);
    SetLineText(ctx, row, name.found ? name.officialName : QStringLiteral("Could not get host name"));

    // The switch is read for every address.
    const bool statusChecked = ctx.options.scanner.enabled;
    QString status = QString::fromLatin1(kNotAvailable);
    if (statusChecked) {
        ctx.view.setColumnText(row, StatusColumn, QStringLiteral("Checking host..."));
        status = checkStatus(ctx, address);
    }
    ctx.view.setColumnText(row, StatusColumn, status);
    ctx.view.setLineImage(row, scannerIcon(statusChecked, status, name.found));
}

} // namespace

int scannerIcon(bool statusChecked, const QString &status, bool nameFound)
{
    if (statusChecked && status == QLatin1String(kAlive))
        return ImageComputer;
    if (!nameFound)
        return ImageFailure;
    if (!statusChecked || status == QLatin1String(kNotAvailable))
        return ImageComputer;
    return ImageCrossedComputer;
}

void runScannerTool(ToolContext &ctx)
{
    ctx.state.running = 1;
    ctx.view.setButtonEnabled(true); // Stop is available from the first address on
    ctx.view.setButtonCaption(QStringLiteral("Stop"));
    const QStringList parts = ctx.state.target.split(QLatin1Char('.'));
    int bytes[4] = {};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        bytes[i] = qBound(0, parts[i].toInt(), 255);

    do {
        const bool ascending = ctx.options.scanner.ascending;
        if ((ascending && bytes[3] == 255) || (!ascending && bytes[3] == 0))
            ctx.state.keepGoing = 0; // this address is the last
        const QString text = QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
        const uint8_t raw[4] = {uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3])};
        IPAddr address = 0; // network order
        std::memcpy(&address, raw, sizeof address);
        scanAddress(ctx, text, address);
        bytes[3] += ascending ? 1 : -1;
    } while (ctx.state.keepGoing);

    endToolRun(ctx, 0, QStringLiteral("Start"));
}
