#include "reportmode.h"

#include "mainstate.h"
#include "reportview.h"
#include "resolver.h"
#include "runlogexport.h"
#include "scanrow.h"
#include "settingsstore.h"
#include "socketlayer.h"
#include "terminationsignals.h"
#include "toolentry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSysInfo>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace {

// Every tool's flags by name, each with the tools that take it, in the order first declared.
using FlagTable = std::vector<std::pair<QString, std::vector<std::pair<int, const ReportFlag *>>>>;

FlagTable flagTable()
{
    FlagTable table;
    for (int page = 0; page < PageCount; ++page)
        for (const ReportFlag &flag : toolEntry(page).flags) {
            const QString name = QString::fromLatin1(flag.name);
            auto known = std::find_if(table.begin(), table.end(), [&](const auto &row) { return row.first == name; });
            if (known == table.end())
                known = table.insert(table.end(), {name, {}});
            known->second.emplace_back(page, &flag);
        }
    return table;
}

QString flagSynopsis(const ReportFlag &flag)
{
    return QStringLiteral("--%1").arg(QString::fromLatin1(flag.name))
        + (flag.valueName ? QLatin1Char(' ') + QString::fromLatin1(flag.valueName) : QString());
}

QString usageLine()
{
    QString flags;
    for (const auto &[name, tools] : flagTable())
        flags += QStringLiteral(" [%1]").arg(flagSynopsis(*tools.front().second));
    return QStringLiteral("orvane --report TOOL TARGET%1 [--format text|json|csv] [-4|-6]").arg(flags);
}

// An entry of the help: the word in a column of its own, its text beside it,
// folded to fit 80 columns.
QString helpLine(const QString &synopsis, const QString &text)
{
    constexpr int kIndent = 20, kWidth = 79;
    QString lines = QStringLiteral("  ") + synopsis.leftJustified(kIndent - 3) + QLatin1Char(' ');
    int column = kIndent;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        if (column > kIndent && column + 1 + word.size() > kWidth) {
            lines += QLatin1Char('\n') + QString(kIndent, QLatin1Char(' '));
            column = kIndent;
        } else if (column > kIndent) {
            lines += QLatin1Char(' ');
            ++column;
        }
        lines += word;
        column += int(word.size());
    }
    return lines + QLatin1Char('\n');
}

QString toolLines()
{
    QString lines;
    for (int page = 0; page < PageCount; ++page) {
        const ToolEntry &tool = toolEntry(page);
        lines += helpLine(QString::fromLatin1(tool.commandName),
                          tool.targetHelp ? QStringLiteral("TARGET: %1").arg(QString::fromLatin1(tool.targetHelp))
                                          : QStringLiteral("takes no TARGET"));
    }
    return lines;
}

QString optionLines()
{
    QString lines;
    for (const auto &[name, tools] : flagTable()) {
        QStringList uses;
        for (const auto &[page, flag] : tools)
            uses << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(flag->help),
                                                  QString::fromLatin1(toolEntry(page).commandName));
        lines += helpLine(flagSynopsis(*tools.front().second), uses.join(QStringLiteral("; ")));
    }
    return lines;
}

QString helpText()
{
    return QStringLiteral("Usage: orvane                      the window\n"
                          "       %1\n"
                          "\n"
                          "Runs one tool without a window and prints what its page would show, in the\n"
                          "formats of File > Save As. The stored options apply.\n"
                          "\n"
                          "Tools:\n%2"
                          "\n"
                          "Options:\n%3"
                          "  --format FORMAT   text (default), json or csv\n"
                          "  -4, -6            use only IPv4 or only IPv6 addresses of a name\n"
                          "  -h, --help        this text\n"
                          "\n"
                          "Exit status: 0 the target answered, 1 it did not, 2 bad input or usage,\n"
                          "3 the report could not be written.\n"
                          "Ctrl+C (or SIGTERM) stops a run and prints what it gathered; the exit\n"
                          "status is then 130 (143).\n"
                          "\n"
                          "Examples:\n"
                          "  orvane --report ping host.example --cycles 10\n"
                          "  orvane --report trace -6 host.example --format json\n"
                          "  orvane --report scanner 192.0.2.0/28 --format csv\n")
        .arg(usageLine(), toolLines(), optionLines());
}

// The exit status when the report could not be written.
constexpr int kWriteFailed = 3;

int refuse(const QString &why)
{
    QTextStream(stderr) << "orvane: " << why << '\n';
    return 2;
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

// The command line's words: the general options and every tool's flags.
struct ReportArguments {
    QCommandLineParser parser;
    QCommandLineOption report{QStringLiteral("report"), QString(), QStringLiteral("TOOL")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption format{QStringLiteral("format"), QString(), QStringLiteral("FORMAT"), QStringLiteral("text")};
    QCommandLineOption v4{QStringLiteral("4")}, v6{QStringLiteral("6")};
    FlagTable flags = flagTable();

    ReportArguments()
    {
        parser.addOptions({report, help, format, v4, v6});
        for (const auto &[name, tools] : flags)
            parser.addOption(tools.front().second->valueName ? QCommandLineOption(
                                 name, QString(), QString::fromLatin1(tools.front().second->valueName))
                                                             : QCommandLineOption(name));
    }
};

// Applies the flags given, in the order the tool declares them; empty, or why not.
QString applyFlags(const ReportArguments &arguments, int page, ReportSetup &setup)
{
    for (const auto &[name, tools] : arguments.flags) {
        if (!arguments.parser.isSet(name))
            continue;
        if (std::none_of(tools.begin(), tools.end(), [&](const auto &use) { return use.first == page; })) {
            QStringList names;
            for (const auto &use : tools)
                names << QString::fromLatin1(toolEntry(use.first).commandName);
            return QStringLiteral("--%1 applies to %2").arg(name, names.join(QStringLiteral(" and ")));
        }
    }
    for (const ReportFlag &flag : toolEntry(page).flags) {
        const QString name = QString::fromLatin1(flag.name);
        if (arguments.parser.isSet(name))
            if (const QString refusal = flag.apply(arguments.parser.value(name), setup); !refusal.isEmpty())
                return refusal;
    }
    return {};
}

// The run's target from the one typed (or a flag's); empty, or why not.
QString takeTarget(const QStringList &targets, int page, ReportSetup &setup)
{
    const ToolEntry &tool = toolEntry(page);
    const bool typed = !setup.targetGiven && tool.targetHelp;
    if (targets.size() != (typed ? 1 : 0))
        return QStringLiteral("give %1; usage: %2")
            .arg(typed ? QStringLiteral("one target") : QStringLiteral("no target"), usageLine());
    if (!typed)
        return {};
    const TargetVerdict verdict =
        tool.reportTarget ? tool.reportTarget(targets.front()) : checkTarget(page, targets.front(), setup.options);
    setup.state.target = verdict.target;
    if (!verdict.refusal.isEmpty())
        return verdict.refusal;
    // -4 or -6 with an address of the other family would be ignored without a word.
    const int family = setup.options.pingTrace.addressFamily;
    const std::optional<IpAddress> literal =
        tool.target == TargetRule::AsTyped ? parseAddressLiteral(verdict.target) : std::nullopt;
    if (literal && family && (family == 4) != literal->isV4())
        return QStringLiteral("-%1 asks for IPv%1 addresses, but %2 is an IPv%3 address")
            .arg(family)
            .arg(verdict.target)
            .arg(literal->isV4() ? 4 : 6);
    return {};
}

// Runs the tool on a thread of its own until it ends or Ctrl+C stops it;
// returns the signal that stopped it, 0 for none.
int runTool(int page, ToolContext &ctx)
{
    TerminationSignals termination;
    int stoppedBy = 0;
    QObject::connect(&termination, &TerminationSignals::received, [&ctx, &stoppedBy](int signal) {
        stoppedBy = signal;
        ctx.state.keepGoing = 0;
    });
    std::thread worker([&ctx, page] {
        toolEntry(page).worker(ctx);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    worker.join();
    return stoppedBy;
}

// The run's options: the stored ones, and what the command line sets; empty, or why not.
QString setUp(const ReportArguments &arguments, int page, ReportSetup &setup)
{
    WindowSettings window;
    HistoryLists histories;
    SettingsStore(HistoryNames{}).LoadSettings(window, setup.options, histories);
    if (arguments.parser.isSet(arguments.v4) && arguments.parser.isSet(arguments.v6))
        return QStringLiteral("-4 and -6 exclude each other");
    if (arguments.parser.isSet(arguments.v4) || arguments.parser.isSet(arguments.v6))
        setup.options.pingTrace.addressFamily = arguments.parser.isSet(arguments.v4) ? 4 : 6;
    if (const auto defaults = toolEntry(page).reportDefaults)
        defaults(setup);
    if (const QString refusal = applyFlags(arguments, page, setup); !refusal.isEmpty())
        return refusal;
    return takeTarget(arguments.parser.positionalArguments(), page, setup);
}

// Runs the tool and prints what it gathered; the exit status says whether the target answered.
int report(int page, MainState &state, const IcmpFunctions &icmp, ExportFormat format)
{
    const ToolEntry &tool = toolEntry(page);
    ToolState &toolState = state.tools[page];
    OptionValues &options = state.options;
    RunLog log(page == PageScanner ? scannerColumns() : QStringList{});
    log.setAnnounceEveryMs(0); // no view waits for batches
    if (tool.transcriptStart)
        log.appendText(tool.transcriptStart(toolState.target));
    ReportView view(log);
    // A watch in text says each route change as it is found; the files end with them.
    if (format == ExportFormat::Text)
        view.onRouteChange(
            [](const RouteEvent &event) { QTextStream(stdout) << "Route change: " << event.text() << '\n'; });
    ToolContext ctx{toolState, options, icmp, QSysInfo::machineHostName(), view, copyLists(options)};
    const int stoppedBy = runTool(page, ctx);
    const QByteArray output =
        exportPageOutput(page, {view.watch(), tool.transcriptStart ? &log.transcript() : nullptr, &log}, format);
    // A report that cannot be written (a full disk, a closed pipe) is no success.
    if (std::fwrite(output.constData(), 1, size_t(output.size()), stdout) != size_t(output.size())
        || std::fflush(stdout) != 0) {
        const int error = errno;
        QTextStream(stderr) << "orvane: the report could not be written: " << std::strerror(error) << '\n';
        return kWriteFailed;
    }
    // Stopped by a signal: what was gathered is printed whole, and the status
    // says the run was cut short, as command-line tools do (130 for Ctrl+C).
    if (stoppedBy)
        return 128 + stoppedBy;
    // A Scanner row is a run of its own: any that answered will do.
    for (int run = 0; run < log.runCount(); ++run)
        if (runAnswered(page, *log.run(run)))
            return 0;
    return 1;
}

} // namespace

int runReport(const QStringList &words)
{
    ReportArguments arguments;
    if (!arguments.parser.parse(words))
        return refuse(arguments.parser.errorText() + QStringLiteral("; usage: ") + usageLine());
    if (arguments.parser.isSet(arguments.help)) {
        QTextStream(stdout) << helpText();
        return 0;
    }
    const int page = pageOfCommand(arguments.parser.value(arguments.report));
    if (page < 0)
        return refuse(QStringLiteral("unknown tool \"%1\"; orvane --help lists the tools")
                          .arg(arguments.parser.value(arguments.report)));
    const std::optional<ExportFormat> format = formatNamed(arguments.parser.value(arguments.format));
    if (!format)
        return refuse(
            QStringLiteral("unknown format \"%1\": text, json or csv").arg(arguments.parser.value(arguments.format)));

    auto state = std::make_shared<MainState>();
    ReportSetup setup{state->options, state->tools[page]};
    if (const QString refusal = setUp(arguments, page, setup); !refusal.isEmpty())
        return refuse(refusal);

    IcmpFunctions icmp;
    if (toolEntry(page).needsIcmp) {
        const std::string path = icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString());
        if (loadIcmpLibrary(path, icmp) != IcmpLoadResult::Loaded)
            return refuse(
                QStringLiteral("the ICMP echo library could not be loaded from %1").arg(QString::fromStdString(path)));
    }
    SocketLayerInfo socketLayer;
    if (!startSocketLayer(socketLayer))
        return refuse(QStringLiteral("no IPv4 socket could be opened"));
    return report(page, *state, icmp, *format);
}
