#include "reportmode.h"

#include "localinfo.h"
#include "dnsquery.h"
#include "lookuptool.h"
#include "optiontable.h"
#include "mainstate.h"
#include "reportview.h"
#include "runlogexport.h"
#include "scanrow.h"
#include "sweepplans.h"
#include "settingsstore.h"
#include "socketlayer.h"
#include "terminationsignals.h"
#include "toolcatalog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSysInfo>
#include <QTextStream>

#include <arpa/inet.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

QString usageLine()
{
    return QStringLiteral("orvane --report TOOL TARGET [--cycles N] [--interval SECONDS] [--udp] [--protocol ntp|time] "
                          "[--type TYPE] [--server SERVER] [--rdap BASE_URL] "
                          "[--format text|json|csv] [-4|-6]");
}

QString recordTypeNames()
{
    QStringList names;
    for (const RecordTypeChoice &choice : recordTypeChoices())
        names << QString::fromLatin1(choice.name);
    return names.join(QStringLiteral(", "));
}

QString helpText()
{
    QString tools;
    for (int page = 0; page < PageCount; ++page)
        tools += QLatin1Char(' ') + QString::fromLatin1(describeTool(page).commandName);
    return QStringLiteral("Usage: orvane                      the window\n"
                          "       %1\n"
                          "\n"
                          "Runs one tool without a window and prints what its page would show, in the\n"
                          "formats of File > Save As. The stored options apply.\n"
                          "\n"
                          "Tools:%2\n"
                          "  TARGET is a host name or address; for scanner an IPv4 range FIRST-LAST or a\n"
                          "  CIDR block (/24 to /32), an IPv6 range of up to 65536 addresses (/112 to\n"
                          "  /128), or none with --discover; for finger USER@HOST; localinfo takes none.\n"
                          "\n"
                          "Options:\n"
                          "  --cycles N        echoes to send (ping); rounds to watch the route (trace)\n"
                          "  --interval S      seconds between a watch's rounds, from 0.1 (trace)\n"
                          "  --udp             watch with UDP probes, for paths that drop echoes (trace)\n"
                          "  --protocol P      ntp or time (RFC 868): how to read the server's clock (time)\n"
                          "  --type TYPE       the record type to ask a DNS server for (lookup): %3\n"
                          "  --server SERVER   the DNS server to ask, ADDRESS or NAME with :PORT (lookup)\n"
                          "  --rdap BASE_URL   ask this RDAP server instead of whois (whois)\n"
                          "  --format FORMAT   text (default), json or csv\n"
                          "  -4, -6            use only IPv4 or only IPv6 addresses of a name\n"
                          "  --discover IFACE  scanner: one echo to all IPv6 nodes on that link, then\n"
                          "                    the hosts that answered\n"
                          "  -h, --help        this text\n"
                          "\n"
                          "Exit status: 0 the target answered, 1 it did not, 2 bad input or usage.\n"
                          "Ctrl+C stops a run and prints what it gathered.\n"
                          "\n"
                          "Examples:\n"
                          "  orvane --report ping host.example --cycles 10\n"
                          "  orvane --report trace -6 host.example --format json\n"
                          "  orvane --report scanner 192.0.2.0/28 --format csv\n")
        .arg(usageLine(), tools, recordTypeNames());
}

int refuse(const QString &why)
{
    QTextStream(stderr) << "orvane: " << why << '\n';
    return 2;
}

std::optional<quint32> ipv4(const QString &text)
{
    in_addr address{};
    if (inet_pton(AF_INET, text.trimmed().toLatin1().constData(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

QString dotted(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 255)
        .arg((address >> 8) & 255)
        .arg(address & 255);
}

// The Scanner's "a.b.c.d-e" from FIRST-LAST, a CIDR block or one address;
// it sweeps the last byte, so a range stays within one /24. An IPv6 range
// as the Scanner takes it.
std::optional<QString> scannerRange(const QString &typed)
{
    if (typed.contains(QLatin1Char(':'))) {
        const auto range = ipv6Range(typed);
        if (!range)
            return std::nullopt;
        return range->first.toString() + QLatin1Char('-') + range->second.toString();
    }
    std::optional<quint32> first, last;
    if (const qsizetype slash = typed.indexOf(QLatin1Char('/')); slash >= 0) {
        bool number = false;
        const int prefix = typed.mid(slash + 1).toInt(&number);
        first = ipv4(typed.left(slash));
        if (!number || prefix < 24 || prefix > 32 || !first)
            return std::nullopt;
        const quint32 hostBits = prefix == 32 ? 0 : (quint32(1) << (32 - prefix)) - 1;
        *first &= ~hostBits;
        last = *first | hostBits;
    } else if (const qsizetype dash = typed.indexOf(QLatin1Char('-')); dash >= 0) {
        first = ipv4(typed.left(dash));
        last = ipv4(typed.mid(dash + 1));
    } else {
        first = last = ipv4(typed);
    }
    if (!first || !last || (*first >> 8) != (*last >> 8))
        return std::nullopt;
    return dotted(qMin(*first, *last)) + QLatin1Char('-') + QString::number(qMax(*first, *last) & 255);
}

std::optional<ExportFormat> formatNamed(const QString &name)
{
    if (name == QLatin1String("text"))
        return ExportFormat::Text;
    if (name == QLatin1String("json"))
        return ExportFormat::Json;
    if (name == QLatin1String("csv"))
        return ExportFormat::Csv;
    return std::nullopt;
}

int pageNamed(const QString &name)
{
    for (int page = 0; page < PageCount; ++page)
        if (name == QLatin1String(describeTool(page).commandName))
            return page;
    return -1;
}

// Runs the tool of the page in ctx until it ends or Ctrl+C stops it.
void runTool(int page, ToolContext &ctx, const std::shared_ptr<ReportView> &view, const SocketLayerInfo &socketLayer)
{
    TerminationSignals termination;
    const auto quit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    if (page == PageLocalInfo) {
        fillLocalInfo(ctx, socketLayer);
        return;
    }
    if (page == PageLookup) {
        LookupTool lookup(ctx, view, [](std::function<void()> work) {
            QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
        });
        QObject::connect(&termination, &TerminationSignals::received, [&lookup] { lookup.stop(); });
        lookup.start();
        if (ctx.state.running)
            QCoreApplication::exec();
        return;
    }
    QObject::connect(&termination, &TerminationSignals::received, [&ctx] { ctx.state.keepGoing = 0; });
    std::thread worker([&ctx, page, quit] {
        describeTool(page).worker(ctx);
        quit();
    });
    QCoreApplication::exec();
    worker.join();
}

} // namespace

int runReport(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("TOOL"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption cycles(QStringLiteral("cycles"), QString(), QStringLiteral("N"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"),
                                    QStringLiteral("text"));
    const QCommandLineOption interval(QStringLiteral("interval"), QString(), QStringLiteral("SECONDS"));
    const QCommandLineOption v4(QStringLiteral("4")), v6(QStringLiteral("6"));
    const QCommandLineOption discover(QStringLiteral("discover"), QString(), QStringLiteral("INTERFACE"));
    const QCommandLineOption udp(QStringLiteral("udp"));
    const QCommandLineOption protocol(QStringLiteral("protocol"), QString(), QStringLiteral("PROTOCOL"));
    const QCommandLineOption type(QStringLiteral("type"), QString(), QStringLiteral("TYPE"));
    const QCommandLineOption server(QStringLiteral("server"), QString(), QStringLiteral("SERVER"));
    const QCommandLineOption rdap(QStringLiteral("rdap"), QString(), QStringLiteral("BASE_URL"));
    parser.addOptions({report, help, cycles, interval, format, v4, v6, discover, udp, protocol, type, server, rdap});
    if (!parser.parse(arguments))
        return refuse(parser.errorText() + QStringLiteral("; usage: ") + usageLine());
    if (parser.isSet(help)) {
        QTextStream(stdout) << helpText();
        return 0;
    }

    const int page = pageNamed(parser.value(report));
    if (page < 0)
        return refuse(QStringLiteral("unknown tool \"%1\"; orvane --help lists the tools").arg(parser.value(report)));
    const QStringList targets = parser.positionalArguments();
    const bool discovering = parser.isSet(discover);
    if (discovering && page != PageScanner)
        return refuse(QStringLiteral("--discover applies to scanner"));
    if (discovering ? !targets.isEmpty() : targets.size() > 1 || (targets.isEmpty() && page != PageLocalInfo))
        return refuse(QStringLiteral("give one target; usage: ") + usageLine());
    const std::optional<ExportFormat> chosenFormat = formatNamed(parser.value(format));
    if (!chosenFormat)
        return refuse(QStringLiteral("unknown format \"%1\": text, json or csv").arg(parser.value(format)));
    if (parser.isSet(v4) && parser.isSet(v6))
        return refuse(QStringLiteral("-4 and -6 exclude each other"));

    auto state = std::make_shared<MainState>();
    OptionValues &options = state->options;
    {
        WindowSettings window;
        HistoryLists histories;
        SettingsStore(HistoryNames{}).LoadSettings(window, options, histories);
    }
    ToolState &toolState = state->tools[page];
    if (parser.isSet(cycles)) {
        bool number = false;
        const int count = parser.value(cycles).toInt(&number);
        if (page != PagePing && page != PageTrace)
            return refuse(QStringLiteral("--cycles applies to ping and trace"));
        if (!number || count < 1)
            return refuse(QStringLiteral("--cycles takes a whole number from 1"));
        if (page == PagePing)
            options.pingTrace.packetsToSend = count;
        toolState.watch = page == PageTrace;
        toolState.watchRounds = count;
    }
    if (parser.isSet(interval)) {
        bool number = false;
        const double seconds = parser.value(interval).toDouble(&number);
        const OptionDeclaration &declared = option(OptionId::WatchInterval);
        if (page != PageTrace || !toolState.watch)
            return refuse(QStringLiteral("--interval applies to trace with --cycles"));
        if (!number || seconds * 1000 < declared.minimum || seconds * 1000 > declared.maximum)
            return refuse(QStringLiteral("--interval takes seconds from %1 to %2")
                              .arg(declared.minimum / 1000.0)
                              .arg(declared.maximum / 1000));
        options.pingTrace.watchIntervalMs = int(std::lround(seconds * 1000));
    }
    if (parser.isSet(udp)) {
        if (page != PageTrace || !toolState.watch)
            return refuse(QStringLiteral("--udp applies to trace with --cycles"));
        options.pingTrace.watchProbes = WatchUdp;
    }
    if (parser.isSet(protocol)) {
        const QString chosen = parser.value(protocol);
        if (page != PageTime || (chosen != QLatin1String("ntp") && chosen != QLatin1String("time")))
            return refuse(QStringLiteral("--protocol applies to time and takes ntp or time"));
        options.pingTrace.timeProtocol = chosen == QLatin1String("ntp") ? TimeNtp : TimeService;
    }
    if (parser.isSet(rdap)) {
        if (page != PageWhois || !isRdapEntry(QStringLiteral("* ") + parser.value(rdap)))
            return refuse(QStringLiteral("--rdap applies to whois and takes an http or https base URL"));
        options.whois.rdapBase = parser.value(rdap);
    }
    if (parser.isSet(type) || parser.isSet(server)) {
        if (page != PageLookup)
            return refuse(QStringLiteral("--type and --server apply to lookup"));
        toolState.recordType = parser.isSet(type) ? recordTypeIndex(parser.value(type)) : 0;
        if (toolState.recordType < 0)
            return refuse(QStringLiteral("--type takes one of: %1").arg(recordTypeNames()));
        toolState.dnsServer = parser.value(server);
        if (!parseDnsServer(toolState.dnsServer))
            return refuse(QStringLiteral("--server takes an address or a name, with :PORT if not 53"));
    }
    if (parser.isSet(v4) || parser.isSet(v6))
        options.pingTrace.addressFamily = parser.isSet(v4) ? 4 : 6;

    const ToolDescription &tool = describeTool(page);
    const QString typed = targets.value(0);
    if (discovering) {
        toolState.target = QLatin1String(kDiscoverPrefix) + parser.value(discover);
    } else if (page == PageScanner) {
        const std::optional<QString> range = scannerRange(typed);
        if (!range)
            return refuse(QStringLiteral("the Scanner takes an IPv4 range within one /24 or an IPv6 range of up to "
                                         "65536 addresses: FIRST-LAST or a CIDR block"));
        toolState.target = *range;
    } else {
        const TargetVerdict verdict = checkTarget(page, typed, options);
        if (!verdict.refusal.isEmpty())
            return refuse(verdict.refusal);
        toolState.target = verdict.target;
    }

    IcmpFunctions icmp;
    if (tool.needsIcmp) {
        const std::string path = icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString());
        if (loadIcmpLibrary(path, icmp) != IcmpLoadResult::Loaded)
            return refuse(
                QStringLiteral("the ICMP echo library could not be loaded from %1").arg(QString::fromStdString(path)));
    }
    SocketLayerInfo socketLayer;
    if (!startSocketLayer(socketLayer))
        return refuse(QStringLiteral("no IPv4 socket could be opened"));

    RunLog log(page == PageScanner ? scannerColumns() : QStringList{});
    log.setAnnounceEveryMs(0); // no view waits for batches
    if (tool.transcriptStart)
        log.appendText(tool.transcriptStart(toolState.target));
    const auto view = std::make_shared<ReportView>(log, [page] {
        if (page == PageLookup)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    ToolContext ctx{toolState,
                    options,
                    icmp,
                    QSysInfo::machineHostName(),
                    *view,
                    options.whois,
                    options.services.services,
                    options.scanner.tcpPorts};
    runTool(page, ctx, view, socketLayer);

    const QByteArray output = tool.transcriptStart ? exportTranscript(log.transcript(), *chosenFormat)
        : view->watch()                            ? exportHopWatch(*view->watch(), *chosenFormat)
                                                   : exportPageLog(page, log, *chosenFormat);
    std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    std::fflush(stdout);
    // A Scanner row is a run of its own: any that answered will do.
    for (int run = 0; run < log.runCount(); ++run)
        if (runAnswered(page, *log.run(run)))
            return 0;
    return 1;
}
