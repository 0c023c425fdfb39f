#include "clocktools.h"

#include "echocheck.h"
#include "resolver.h"
#include "safetext.h"
#include "failurereport.h"
#include "socketerrors.h"
#include "targetlookup.h"
#include "tcpclient.h"
#include "timestamps.h"

#include <cerrno>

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

void runClockTool(ToolContext &ctx, const ClockService &service)
{
    runForTarget(ctx, "Pinging %1...", [&](LineId top, const IpAddress &destination) {
        const HostCheck host = checkHostAnswers(ctx, top, destination);
        if (host == HostCheck::NoEchoService)
            return;
        if (host == HostCheck::Answers)
            askService(ctx, top, destination, service);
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
    runClockTool(ctx, kDaytime);
}

void runTimeTool(ToolContext &ctx)
{
    runClockTool(ctx, kTime);
}
