#include "textquerytools.h"

#include "resolver.h"
#include "safetext.h"
#include "tcpclient.h"

namespace {

// The built-in servers of the automatic choice, the same as the defaults.
enum WhoisRole { General = 0, European = 2, Russian = 3, Military = 5, Government = 6 };

QString whoisServer(WhoisRole role)
{
    return defaultWhoisServers().at(role);
}

bool connectToServer(TcpConnection &connection, const QString &server, int port)
{
    const HostEntry host = lookUpHost(server);
    return host.found && connection.created()
        && connection.connectTo(host.addresses.first(), port, kPeerSilenceLimitMs);
}

// Reads lines until the server closes: each line without its line end,
// followed by CR LF. False when the server fell silent for too long.
bool readAnswer(TcpConnection &connection, QString &transcript)
{
    QByteArray pending;
    QByteArray chunk;
    for (;;) {
        if (!connection.receive(chunk, 65536, kPeerSilenceLimitMs))
            return false;
        if (chunk.isEmpty())
            break;
        pending += chunk;
        qsizetype start = 0;
        for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1) {
            QByteArray line = pending.mid(start, end - start);
            if (line.endsWith('\r'))
                line.chop(1);
            transcript += textFromPeer(line) + QStringLiteral("\r\n");
        }
        pending.remove(0, start);
    }
    if (!pending.isEmpty())
        transcript += textFromPeer(pending) + QStringLiteral("\r\n");
    return true;
}

// The exchange both tools share; the history gets the query once the server
// has taken it. What the run writes goes to the page's transcript at the end.
void queryServer(ToolContext &ctx, const QString &server, int port, const QString &selector)
{
    QString transcript;
    TcpConnection connection;
    if (connectToServer(connection, server, port) && connection.sendAll(selector.toUtf8() + "\r\n")) {
        ctx.view.addToHistory(ctx.state.target);
        transcript += QStringLiteral("Connection established. \r\n");
        if (!readAnswer(connection, transcript))
            transcript += QStringLiteral("No server found there. \r\n");
    } else {
        transcript += QStringLiteral("No server found there. \r\n");
    }
    transcript += QStringLiteral("\r\n");
    ctx.view.appendText(transcript);
}

void finishTextRun(ToolContext &ctx)
{
    ctx.view.setButtonEnabled(true);
    ctx.state.running = 0;
}

} // namespace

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
    ctx.state.running = 1;
    const QString query = ctx.state.target;
    const qsizetype at = query.indexOf(QLatin1Char('@'));
    const QString user = at < 0 ? QString() : query.left(at);
    const QString server = at < 0 ? query : query.mid(at + 1);
    queryServer(ctx, server, 79, user);
    finishTextRun(ctx);
}

void runWhoisTool(ToolContext &ctx)
{
    ctx.state.running = 1;
    const QString query = ctx.state.target;
    const QString server = ctx.whois.autodetect ? chooseWhoisServer(query) : ctx.whois.server;
    queryServer(ctx, server, ctx.whois.port, query);
    finishTextRun(ctx);
}
