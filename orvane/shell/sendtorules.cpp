#include "sendtorules.h"

#include "resolver.h"
#include "toolview.h"

#include <QRegularExpression>

namespace {

QString lastWord(const QString &text)
{
    return text.mid(text.lastIndexOf(QLatin1Char(' ')) + 1);
}

bool isDotted(const QString &text)
{
    IPAddr address = 0;
    return parseDottedAddress(text, address);
}

bool finishedTopLine(const ResponseLine &line)
{
    return line.image == ImageComputer && line.hasChildren;
}

SendToChoice usable(const QString &text)
{
    return {true, text, QString(), isDotted(text)};
}

SendToChoice traceChoice(const ResponseLine &line)
{
    const qsizetype open = line.text.indexOf(QLatin1Char('['));
    const qsizetype blank = line.text.indexOf(QLatin1Char(' '));
    SendToChoice choice = usable(blank < 0 ? line.text : line.text.left(blank));
    if (open < 0) {
        choice.address = line.text;
        choice.scannerAllowed = isDotted(line.text);
    } else {
        const qsizetype close = line.text.indexOf(QLatin1Char(']'), open);
        choice.address = line.text.mid(open + 1, close < 0 ? -1 : close - open - 1);
        choice.scannerAllowed = true;
    }
    return choice;
}

} // namespace

QUrl viewAddressFor(const QString &host)
{
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}\\.?$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*"
                       "[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.?$"));
    if (!isDotted(host) && !name.match(host).hasMatch())
        return {};
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(host, QUrl::StrictMode);
    address.setPath(QStringLiteral("/"));
    return address;
}

SendToChoice chooseSendTo(SendToRule rule, const ResponseLine &line)
{
    switch (rule) {
    case SendToRule::None: break;
    case SendToRule::LocalInfoLine:
        if (line.image == ImageComputer
            || (line.image == ImageDetail && line.text.contains(QLatin1String("IP address"))))
            return usable(lastWord(line.text));
        break;
    case SendToRule::FinishedRun:
        if (finishedTopLine(line))
            return usable(line.text);
        break;
    case SendToRule::TraceLine:
        if (finishedTopLine(line))
            return traceChoice(line);
        break;
    case SendToRule::LookupLine:
        if (finishedTopLine(line) || (line.image == ImageDetail && line.parentImage != ImageFailure))
            return usable(lastWord(line.text));
        break;
    case SendToRule::ServicesRun:
        if (finishedTopLine(line) && !line.text.contains(QLatin1String("Checking")))
            return usable(line.text);
        break;
    case SendToRule::ScannerRow:
        if (line.image == ImageComputer)
            return usable(line.text == QLatin1String("Could not get host name") ? line.address : line.text);
        break;
    }
    return {};
}
