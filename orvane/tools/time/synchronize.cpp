#include "synchronize.h"

#include "clocktools.h"
#include "echocheck.h"
#include "ntpclient.h"
#include "resolver.h"
#include "targetlookup.h"
#include "tcpclient.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <QStringList>

#include <cstdlib>
#include <ctime>

namespace {

SynchronizeOutcome failed(const char *message)
{
    return {QString::fromLatin1(message), false};
}

SynchronizeOutcome setOrSay(ClockSetter &clock, qint64 microseconds)
{
    const qint64 step = microseconds - systemTimeNs() / 1000;
    if (std::llabs(step) > kAskBeforeStepUs && !clock.confirmStep(step))
        return failed("The clock was left as it was.");
    if (!clock.setClock(microseconds))
        return failed("The operation failed!");
    return {QStringLiteral("The operation completed successfully."), true};
}

// The best of several answers, and only from a server whose clock is good.
SynchronizeOutcome synchronizeByNtp(const IpAddress &server, const PingTraceOptions &options, ClockSetter &clock)
{
    const NtpOutcome outcome = askNtpServer(server, int(echoTimeoutMs(options)));
    switch (outcome.trouble()) {
    case NtpOutcome::Trouble::None: break;
    case NtpOutcome::Trouble::NoSocket: return failed("Unable to create the socket!");
    case NtpOutcome::Trouble::Refused: return failed("Error connecting socket!");
    case NtpOutcome::Trouble::Silent: return failed("Request timed out!");
    case NtpOutcome::Trouble::Bogus: return failed("The server's answer holds no valid time!");
    case NtpOutcome::Trouble::KissOfDeath:
    case NtpOutcome::Trouble::Unsynchronized: return failed("The server's clock is not synchronized!");
    }
    return setOrSay(clock, (systemTimeNs() + outcome.best()->offsetNs()) / 1000);
}

} // namespace

QString clockStepText(qint64 stepUs)
{
    qint64 seconds = std::llabs(stepUs) / 1000000;
    QStringList parts;
    const std::pair<qint64, const char *> units[] = {{86400, "%1 days"}, {3600, "%1 h"}, {60, "%1 min"}, {1, "%1 s"}};
    for (const auto &[size, format] : units) {
        if (seconds >= size && parts.size() < 2)
            parts << QString::fromLatin1(format).arg(seconds / size);
        seconds %= size;
    }
    if (parts.isEmpty())
        parts << QStringLiteral("0 s");
    return parts.join(QLatin1Char(' ')) + (stepUs < 0 ? QStringLiteral(" behind") : QStringLiteral(" ahead of"));
}

bool SystemClock::setClock(qint64 microsecondsSince1970)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    call << microsecondsSince1970 << false /* relative */ << true /* interactive */;
    if (QDBusConnection::systemBus().call(call, QDBus::Block, 120000).type() == QDBusMessage::ReplyMessage)
        return true;
    const timespec time{static_cast<time_t>(microsecondsSince1970 / 1000000),
                        static_cast<long>(microsecondsSince1970 % 1000000 * 1000)};
    return clock_settime(CLOCK_REALTIME, &time) == 0;
}

SynchronizeOutcome synchronizeClock(const QString &server, const PingTraceOptions &options, const IcmpFunctions &icmp,
                                    ClockSetter &clock)
{
    const HostEntry host = lookUpTarget(server, targetFamily(options));
    if (!host.found)
        return failed("Host lookup failed!");
    const IpAddress destination = host.addresses.first();

    if (options.pingFirst) {
        EchoSession echo(icmp, echoRequestSize(options));
        if (!echo.opened())
            return failed("Unable to open Ping service!");
        if (!echo.allocated())
            return failed("Unable to allocate memory!");
        switch (checkEcho(echo, destination, echoTimeoutMs(options)).outcome) {
        case EchoOutcome::NoAnswer: return failed("Request timed out!");
        case EchoOutcome::AnsweredByOther: return failed("Destination host unreachable!");
        case EchoOutcome::SendFailed: return failed("Error occured during send!");
        case EchoOutcome::Alive: break;
        }
    }

    if (options.timeProtocol == TimeNtp)
        return synchronizeByNtp(destination, options, clock);
    TcpConnection connection(destination.family());
    if (!connection.created())
        return failed("Unable to create the socket!");
    if (!connection.connectTo(destination, servicePort("time", 37), kPeerSilenceLimitMs))
        return failed("Error connecting socket!");
    if (!connection.sendAll(QByteArray("\n\0", 2)))
        return failed("Error occured during send!");
    QByteArray answer;
    // A short answer is no time at all: never set the clock from it.
    if (!connection.receiveExactly(answer, 4, kPeerSilenceLimitMs))
        return failed("Error occured during recv!");

    return setOrSay(clock, secondsSince1970(timeProtocolValue(answer)) * 1000000);
}
