#include "textquerytools.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <optional>
#include <tuple>

#include "rdapclient.h"
#include "resolver.h"
#include "safetext.h"
#include "targetlookup.h"
#include "tcpclient.h"

#include <QElapsedTimer>

#include <utility>

#include <cerrno>

namespace {

// The built-in servers of the automatic choice, the same as the defaults.
enum WhoisRole { General = 0, European = 2, Russian = 3, Military = 5, Government = 6 };

QString whoisServer(WhoisRole role)
{
    return defaultWhoisServers().at(role);
}

// Why there is no server to ask: it refused or cannot be reached.
QString noServerText(const QString &server, int port)
{
    return QStringLiteral("No server found there: %1 (port %2).").arg(server).arg(port);
}

QString secondsText(int ms)
{
    return QString::number(ms / 1000.0);
}

// A connection to the server, or the sentence that says why there is none: a
// name that does not resolve, a server that never answers, or nothing there.
std::unique_ptr<TcpConnection> connectToServer(const QString &server, int port, AddressFamily family, int waitMs,
                                               QString &failure)
{
    const HostEntry host = lookUpTarget(server, family);
    if (!host.found) {
        failure = QStringLiteral("Unknown server: %1 (the name does not resolve).").arg(server);
        return nullptr;
    }
    std::unique_ptr<TcpConnection> connection = connectToFirstOf(host.addresses, port, waitMs);
    if (!connection)
        failure = errno == ETIMEDOUT
            ? QStringLiteral("No answer from %1 (port %2) within %3 s.").arg(server).arg(port).arg(secondsText(waitMs))
            : noServerText(server, port);
    return connection;
}

constexpr int kMostReferrals = 4;

enum class AnswerEnd { Closed, Silent, Lost, Deadline, TooLong, Stopped };

// How soon a read hears Stop (or Ctrl+C).
constexpr int kStopHeardWithinMs = 100;

// Every line of what was received, each without its line end and followed by
// CR LF; a last line without an end is kept too.
void appendLines(QByteArray &pending, QString &transcript, bool final)
{
    qsizetype start = 0;
    for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1) {
        QByteArray line = pending.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        transcript += textFromPeer(line) + QStringLiteral("\r\n");
    }
    pending.remove(0, start);
    if (final && !pending.isEmpty()) {
        transcript += textFromPeer(pending) + QStringLiteral("\r\n");
        pending.clear();
    }
}

// Reads until the server closes, falls silent, breaks the connection, runs
// past the run's deadline or sends more than one answer may keep. Each whole
// line goes to the page as it arrives.
AnswerEnd readAnswer(ToolContext &ctx, TcpConnection &connection, int silenceMs, qint64 &received, QString &answer)
{
    QString transcript;
    const auto show = [&ctx, &transcript, &answer] {
        answer += transcript;
        if (!transcript.isEmpty())
            ctx.view.appendText(std::exchange(transcript, {}));
    };
    const TextQueryLimits &limits = textQueryLimits();
    QElapsedTimer clock;
    clock.start();
    QByteArray pending;
    QByteArray chunk;
    AnswerEnd end = AnswerEnd::Closed;
    QElapsedTimer quiet; // since the last bytes came
    quiet.start();
    for (;;) {
        const qint64 left = limits.runDeadlineMs - clock.elapsed();
        if (left <= 0) {
            end = AnswerEnd::Deadline;
            break;
        }
        if (!ctx.state.keepGoing) {
            end = AnswerEnd::Stopped;
            break;
        }
        // Waited in short slices, so that Stop is heard at once.
        const qint64 slice = qMin<qint64>(qMin<qint64>(left, silenceMs - quiet.elapsed()), kStopHeardWithinMs);
        if (!connection.receive(chunk, 65536, static_cast<int>(qMax<qint64>(slice, 0)))) {
            if (errno == ETIMEDOUT && quiet.elapsed() < silenceMs && clock.elapsed() < limits.runDeadlineMs)
                continue;
            end = errno != ETIMEDOUT                      ? AnswerEnd::Lost
                : clock.elapsed() >= limits.runDeadlineMs ? AnswerEnd::Deadline
                                                          : AnswerEnd::Silent;
            break;
        }
        quiet.restart();
        if (chunk.isEmpty())
            break;
        const qint64 room = limits.answerBytes - received;
        received += chunk.size();
        if (chunk.size() > room) {
            pending += chunk.left(room);
            end = AnswerEnd::TooLong;
            break;
        }
        pending += chunk;
        appendLines(pending, transcript, false);
        show();
    }
    appendLines(pending, transcript, true);
    show();
    return end;
}

// A true closing line for an answer that did not end with the server closing.
QString closingLine(AnswerEnd end, qint64 received, const QString &server, int port, int waitMs)
{
    switch (end) {
    case AnswerEnd::Closed: return {};
    case AnswerEnd::Silent:
        return received == 0 ? QStringLiteral("The server %1 (port %2) took the connection but did not answer "
                                              "within %3 s. \r\n")
                                   .arg(server)
                                   .arg(port)
                                   .arg(secondsText(waitMs))
                             : QStringLiteral("The server fell silent; the answer may be incomplete. \r\n");
    case AnswerEnd::Lost: return QStringLiteral("The connection was lost; the answer may be incomplete. \r\n");
    case AnswerEnd::Stopped: return QStringLiteral("Stopped; the answer may be incomplete. \r\n");
    case AnswerEnd::Deadline:
        return QStringLiteral("The answer did not end within %1 seconds and was cut off after %2 bytes. \r\n")
            .arg(textQueryLimits().runDeadlineMs / 1000)
            .arg(received);
    case AnswerEnd::TooLong:
        return QStringLiteral("The answer was cut off after %1 bytes (%2 bytes received). \r\n")
            .arg(textQueryLimits().answerBytes.load())
            .arg(received);
    }
    return {};
}

// A text tool's run, its exchange over: the record says so.
void markRunEnded(ToolContext &ctx, LineId run, const QString &runText)
{
    LineRecord ended = runRecord(runText);
    ended.kind = LineKind::RunEnded;
    ctx.view.setLineRecord(run, ended);
}

// The exchange both tools share; the history gets the query once the server
// has taken it. What the run writes goes to the page's transcript as it
// comes; the run itself, and whether a server answered, goes in as records.
// Returns the answer's text. waitMs bounds the connect and each silence.
QString queryServer(ToolContext &ctx, const QString &server, int port, const QString &selector, const QString &runText,
                    int waitMs)
{
    const LineId run = InsertLine(ctx, 0, ImageComputer, runText, runRecord(runText));
    QString answer;
    QString failure;
    const std::unique_ptr<TcpConnection> connection =
        connectToServer(server, port, targetFamily(ctx.options.pingTrace), waitMs, failure);
    qint64 received = 0;
    if (connection && connection->sendAll(selector.toUtf8() + "\r\n")) {
        ctx.view.runEvent(RunEvent::TargetTaken, ctx.state.target);
        ctx.view.appendText(QStringLiteral("Connection established. \r\n"));
        const AnswerEnd end = readAnswer(ctx, *connection, waitMs, received, answer);
        const QString closing = closingLine(end, received, server, port, waitMs);
        ctx.view.appendText(closing + QStringLiteral("\r\n"));
        failure = end == AnswerEnd::Closed ? QStringLiteral("The server closed the connection without an answer.")
                                           : closing.trimmed();
    } else {
        if (failure.isEmpty()) // connected, but the query could not be sent
            failure = noServerText(server, port);
        ctx.view.appendText(failure + QStringLiteral(" \r\n\r\n"));
    }
    // An empty answer is no answer: the report mode says so in its exit status.
    if (received == 0)
        InsertLine(ctx, run, ImageFailure, failure, failureRecord());
    markRunEnded(ctx, run, runText);
    return answer;
}

// The whois server an answer refers the query to ("refer:", "whois:",
// "ReferralServer: whois://...", "Registrar WHOIS Server:"), with its port
// when it names one; nothing for none, or for another scheme than whois.
std::optional<std::pair<QString, int>> referralIn(const QString &answer, int port)
{
    static const QRegularExpression line(
        QStringLiteral("^\\s*(refer|whois|referralserver|registrar whois server)\\s*:\\s*(\\S+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(answer); match.hasNext();) {
        QString server = match.next().captured(2);
        const qsizetype scheme = server.indexOf(QLatin1String("://"));
        if (scheme >= 0) {
            if (server.left(scheme).compare(QLatin1String("whois"), Qt::CaseInsensitive) != 0)
                continue; // rwhois, http: not a whois server
            server = server.mid(scheme + 3);
        }
        const QUrl parsed(QStringLiteral("whois://") + server);
        if (parsed.host().isEmpty())
            continue;
        return std::pair{parsed.host(), parsed.port(port)};
    }
    return std::nullopt;
}

constexpr int kWhoisPort = 43;

// A huge answer shows its start: at most this many readable lines, and
// ten times as many of its JSON.
constexpr int kMostRdapLines = 2000;

QString linesLeftOut(qsizetype count)
{
    return count > 0 ? QStringLiteral("(%1 more lines not shown)\r\n").arg(count) : QString();
}

QString indentedJson(const QByteArray &body)
{
    const QByteArray indented = QJsonDocument::fromJson(body).toJson(QJsonDocument::Indented);
    QString json;
    qsizetype from = 0;
    for (int shown = 0; shown < 10 * kMostRdapLines && from < indented.size(); ++shown) {
        const qsizetype end = indented.indexOf('\n', from);
        const qsizetype to = end < 0 ? indented.size() : end;
        json += textFromPeer(indented.mid(from, to - from)) + QStringLiteral("\r\n");
        from = to + 1;
    }
    return json + linesLeftOut(from < indented.size() ? indented.count('\n') - indented.left(from).count('\n') : 0);
}

// An RDAP query instead of whois: the readable lines, then the raw JSON,
// all in the transcript that Save As writes.
void queryRdap(ToolContext &ctx, const QString &query, const QString &base)
{
    const LineId run = InsertLine(ctx, 0, ImageComputer, ctx.state.target, runRecord(ctx.state.target));
    const QString url = rdapQueryUrl(base, query);
    ctx.view.appendText(QStringLiteral("Asking RDAP: %1\r\n").arg(url));
    const TextQueryLimits &limits = textQueryLimits();
    const RdapAnswer answer = fetchRdap(url, limits.answerBytes, limits.runDeadlineMs, ctx.state.keepGoing);
    if (answer.failure.isEmpty()) {
        ctx.view.runEvent(RunEvent::TargetTaken, ctx.state.target);
        const QStringList readable = rdapLines(answer.body);
        ctx.view.appendText(readable.mid(0, kMostRdapLines).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                            + linesLeftOut(readable.size() - kMostRdapLines) + QStringLiteral("\r\n"));
        ctx.view.appendText(QStringLiteral("RDAP JSON from %1:\r\n").arg(textFromPeer(answer.url.toUtf8())));
        ctx.view.appendText(indentedJson(answer.body));
    } else {
        // A redirect's URL and the failure texts are the peer's words.
        const QString said = QStringLiteral("RDAP: %1 (%2)")
                                 .arg(textFromPeer(answer.failure.toUtf8()), textFromPeer(answer.url.toUtf8()));
        ctx.view.appendText(said + QStringLiteral("\r\n\r\n"));
        InsertLine(ctx, run, ImageFailure, said, failureRecord(answer.httpStatus));
    }
    markRunEnded(ctx, run, ctx.state.target);
}

} // namespace

TextQueryLimits &textQueryLimits()
{
    static TextQueryLimits limits;
    return limits;
}

QString fingerStartLine(const QString &query)
{
    return QStringLiteral("Trying to Finger %1...\r\n").arg(query);
}

QString whoisStartLine(const QString &query)
{
    return QStringLiteral("Trying Whois for %1...\r\n").arg(query);
}

QString chooseWhoisServer(const QString &query)
{
    const QString ending = query.mid(query.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (ending.size() == 2) {
        if (ending == QLatin1String("us"))
            return whoisServer(Government);
        if (ending == QLatin1String("ru") || ending == QLatin1String("su"))
            return whoisServer(Russian);
        return whoisServer(European);
    }
    if (ending == QLatin1String("gov"))
        return whoisServer(Government);
    if (ending == QLatin1String("mil"))
        return whoisServer(Military);
    return whoisServer(General);
}

void runFingerTool(ToolContext &ctx)
{
    beginToolRun(ctx);
    const QString query = ctx.state.target;
    const qsizetype at = query.indexOf(QLatin1Char('@'));
    const QString user = at < 0 ? QString() : query.left(at);
    const QString server = at < 0 ? query : query.mid(at + 1);
    queryServer(ctx, server, 79, user, ctx.state.target, kPeerSilenceLimitMs);
    endToolRun(ctx, 0);
}

void runWhoisTool(ToolContext &ctx)
{
    beginToolRun(ctx);
    // QUERY@SERVER asks that server, as Finger's user@host does.
    QString query = ctx.state.target;
    // Autodetect with referrals asks the root server, which refers to the
    // registry that holds the query; without, the ending picks from the list.
    const WhoisOptions &whois = ctx.lists.whois;
    QString server = !whois.autodetect                         ? whois.server
        : whois.followReferrals && !whois.rootServer.isEmpty() ? whois.rootServer
                                                               : chooseWhoisServer(query);
    if (const qsizetype at = query.lastIndexOf(QLatin1Char('@')); at > 0 && at < query.size() - 1) {
        server = query.mid(at + 1);
        query = query.left(at);
    }
    // A query the RDAP bootstrap list covers asks RDAP instead.
    const std::optional<QString> rdap =
        ctx.lists.whois.rdapBase.isEmpty() ? rdapBaseFor(query, ctx.lists.whois.rdapServers) : ctx.lists.whois.rdapBase;
    if (rdap) {
        queryRdap(ctx, query, *rdap);
        endToolRun(ctx, 0);
        return;
    }
    // Most answers refer to the registry or registrar that holds the record:
    // followed up to four steps, never to a server asked already. Each step
    // waits as long as the Timeout option says, like the other services, so
    // a silent registrar costs seconds and the answers before it stay.
    const int waitMs = int(echoTimeoutMs(ctx.options.pingTrace));
    int port = ctx.lists.whois.port;
    QStringList asked{server.toLower()};
    QString answer = queryServer(ctx, server, port, query, ctx.state.target, waitMs);
    for (int step = 0; step < kMostReferrals && ctx.lists.whois.followReferrals && ctx.state.keepGoing; ++step) {
        const auto referral = referralIn(answer, port);
        if (!referral || asked.contains(referral->first.toLower()))
            break;
        const QString from = server;
        // Whois answers on 43 (or the port chosen): a referral elsewhere is
        // named, never sent the query unasked.
        if (referral->second != kWhoisPort && referral->second != ctx.lists.whois.port) {
            ctx.view.appendText(QStringLiteral("Not following the referral from %1 to %2 port %3: whois servers "
                                               "answer on port %4.\r\n")
                                    .arg(from, referral->first)
                                    .arg(referral->second)
                                    .arg(kWhoisPort));
            break;
        }
        std::tie(server, port) = *referral;
        asked << server.toLower();
        const QString to = port == kWhoisPort ? server : QStringLiteral("%1 port %2").arg(server).arg(port);
        ctx.view.appendText(QStringLiteral("Following the referral from %1 to %2...\r\n").arg(from, to));
        answer = queryServer(ctx, server, port, query, QStringLiteral("%1@%2").arg(query, server), waitMs);
    }
    endToolRun(ctx, 0);
}
