#include "clocktools.h"

#include "echocheck.h"
#include "resolver.h"
#include "safetext.h"
#include "failurereport.h"
#include "ntpclient.h"
#include "socketerrors.h"
#include "targetlookup.h"
#include "tcpclient.h"
#include "timestamps.h"

#include <cerrno>
#include <cmath>
#include <functional>

namespace {

struct ClockService {
    const char *obtainingText;
    const char *service;
    int fallbackPort;
    int receiveSize;
    bool wholeAnswer; // fewer bytes than receiveSize is a failed receive; else one line is read
    void (*insertResult)(ToolContext &ctx, LineId top, const QByteArray &answer);
};

void insertDaytime(ToolContext &ctx, LineId top, const QByteArray &answer)
{
    qsizetype end = 0;
    while (end < answer.size() && answer[end] != '\r' && answer[end] != '\n')
        ++end;
    InsertLine(ctx, top, ImageDetail, QStringLiteral("Daytime: %1").arg(textFromPeer(answer.left(end))));
}

void insertTime(ToolContext &ctx, LineId top, const QByteArray &answer)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 server = secondsSince1970(timeProtocolValue(answer));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(server);
    InsertLine(ctx, top, ImageDetail, QStringLiteral("Time: %1").arg(localTimeText(when)));
    InsertLine(ctx, top, ImageDetail, QStringLiteral("Date: %1").arg(localDateText(when)));
    InsertLine(ctx, top, ImageDetail, QStringLiteral("Difference: %1 sec").arg(server - now));
}

// Daytime answers come in many formats; the common long one is 41 bytes.
const ClockService kDaytime{"Obtaining daytime from %1...", "daytime", 13, 512, false, insertDaytime};
const ClockService kTime{"Obtaining time from %1...", "time", 37, 4, true, insertTime};

void askService(ToolContext &ctx, LineId top, const IpAddress &destination, const ClockService &service)
{
    SetLineText(ctx, top, QString::fromLatin1(service.obtainingText).arg(ctx.state.target));
    TcpConnection connection(destination.family());
    if (!connection.created()) {
        InsertLine(ctx, top, ImageFailure, QStringLiteral("Unable to create the socket"), failureRecord());
        return;
    }
    if (!connection.connectTo(destination, servicePort(service.service, service.fallbackPort), kPeerSilenceLimitMs)) {
        insertFailureReport(ctx, top, QStringLiteral("Error connecting socket"), socketErrorFromErrno(errno));
        return;
    }
    if (!connection.sendAll(QByteArray("\n\0", 2))) {
        InsertLine(ctx, top, ImageFailure, QStringLiteral("Error occured during send"), failureRecord());
        return;
    }
    QByteArray answer;
    const bool received = service.wholeAnswer
        ? connection.receiveExactly(answer, service.receiveSize, kPeerSilenceLimitMs)
        : connection.receiveLine(answer, service.receiveSize, kPeerSilenceLimitMs);
    if (!received) {
        InsertLine(ctx, top, ImageFailure, QStringLiteral("Error occured during recv"), failureRecord());
        return;
    }
    service.insertResult(ctx, top, answer);
}

QString utcText(UnixNs time)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(time / 1000000, Qt::UTC);
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
        + QStringLiteral("%1 UTC").arg(time / 1000 % 1000, 3, 10, QLatin1Char('0'));
}

// Milliseconds, or seconds once they count: a clock may be years off.
QString millisecondsText(int64_t ns, bool sign)
{
    const QString plus = sign && ns >= 0 ? QStringLiteral("+") : QString();
    if (std::llabs(ns) >= 1000000000)
        return QStringLiteral("%1%2 s").arg(plus).arg(ns / 1e9, 0, 'f', 6);
    return QStringLiteral("%1%2 ms").arg(plus).arg(ns / 1e6, 0, 'f', 3);
}

void insertNtpSample(ToolContext &ctx, LineId top, const NtpSample &sample, const NtpOutcome &outcome)
{
    const auto line = [&](const QString &text) { InsertLine(ctx, top, ImageDetail, text); };
    // The server's clock at the moment the answer arrived.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch((sample.t4 + sample.offsetNs()) / 1000000);
    line(QStringLiteral("Time: %1").arg(localTimeText(when)));
    line(QStringLiteral("Date: %1").arg(localDateText(when)));
    line(QStringLiteral("Offset: %1 (server ahead when positive): ((T2 - T1) + (T3 - T4)) / 2")
             .arg(millisecondsText(sample.offsetNs(), true)));
    line(QStringLiteral("Delay: %1: (T4 - T1) - (T3 - T2)").arg(millisecondsText(sample.delayNs(), false)));
    line(QStringLiteral("T1 request sent: %1").arg(utcText(sample.t1)));
    line(QStringLiteral("T2 server received: %1").arg(utcText(sample.t2)));
    line(QStringLiteral("T3 server answered: %1").arg(utcText(sample.t3)));
    line(QStringLiteral("T4 answer received: %1").arg(utcText(sample.t4)));
    line(QStringLiteral("Stratum: %1%2")
             .arg(sample.stratum)
             .arg(sample.stratum == 1 ? QStringLiteral(" (primary)") : QString()));
    line(QStringLiteral("Reference: %1").arg(sample.referenceText()));
    const char *const leaps[] = {"none", "the last minute of the day has 61 seconds",
                                 "the last minute of the day has 59 seconds", "not synchronized"};
    line(QStringLiteral("Leap indicator: %1").arg(QLatin1String(leaps[sample.leap & 3])));
    line(QStringLiteral("Precision: 2^%1 s (%2 µs)")
             .arg(sample.precision)
             .arg(std::ldexp(1e6, sample.precision), 0, 'g', 3));
    line(QStringLiteral("Samples: %1 of %2 answered; the one with the lowest delay is shown")
             .arg(outcome.samples.size())
             .arg(outcome.asked));
}

void askNtp(ToolContext &ctx, LineId top, const IpAddress &destination)
{
    SetLineText(ctx, top, QStringLiteral("Obtaining time from %1 over NTP...").arg(ctx.state.target));
    const NtpOutcome outcome = askNtpServer(destination, int(echoTimeoutMs(ctx.options.pingTrace)));
    const auto best = outcome.best();
    QString failure;
    switch (outcome.trouble()) {
    case NtpOutcome::Trouble::None: insertNtpSample(ctx, top, *best, outcome); return;
    case NtpOutcome::Trouble::NoSocket: failure = QStringLiteral("Unable to create the socket"); break;
    case NtpOutcome::Trouble::Refused:
        failure = QStringLiteral("No NTP server answers there: the port is closed");
        break;
    case NtpOutcome::Trouble::Silent: failure = QStringLiteral("Request timed out"); break;
    case NtpOutcome::Trouble::Bogus:
        failure = QStringLiteral("The server's answers hold no valid time (a zero timestamp or a negative delay)");
        break;
    case NtpOutcome::Trouble::KissOfDeath:
        failure = QStringLiteral("Kiss-o'-Death from the server: %1 (%2)")
                      .arg(best->referenceText(), kissCodeMeaning(best->referenceText()));
        break;
    case NtpOutcome::Trouble::Unsynchronized:
        failure = QStringLiteral("The server's clock is not synchronized (stratum %1, leap indicator %2)")
                      .arg(best->stratum)
                      .arg(best->leap);
        break;
    }
    InsertLine(ctx, top, ImageFailure, failure, failureRecord());
}

// The frame all three share: the echo first, then `ask` the server itself.
void runClockTool(ToolContext &ctx, const std::function<void(LineId top, const IpAddress &server)> &ask)
{
    runForTarget(ctx, "Pinging %1...", [&](LineId top, const IpAddress &destination) {
        const HostCheck host = checkHostAnswers(ctx, top, destination);
        if (host == HostCheck::NoEchoService)
            return;
        if (host == HostCheck::Answers)
            ask(top, destination);
        SetLineText(ctx, top, ctx.state.target);
    });
}

} // namespace

qint64 secondsSince1970(uint32_t timeProtocolValue)
{
    return static_cast<uint32_t>(timeProtocolValue + 2085978496u);
}

uint32_t timeProtocolValue(const QByteArray &answer)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(i < answer.size() ? answer[i] : 0);
    return value;
}

void runDaytimeTool(ToolContext &ctx)
{
    runClockTool(ctx, [&](LineId top, const IpAddress &server) { askService(ctx, top, server, kDaytime); });
}

void runTimeTool(ToolContext &ctx)
{
    const bool ntp = ctx.options.pingTrace.timeProtocol == TimeNtp;
    runClockTool(ctx, [&](LineId top, const IpAddress &server) {
        if (ntp)
            askNtp(ctx, top, server);
        else
            askService(ctx, top, server, kTime);
    });
}
