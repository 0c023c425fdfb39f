#include "safetext.h"

#include <QStringDecoder>

namespace {

// C1 controls and the marks that change the direction of the text around them:
// a peer could make a line read backwards.
bool changesLayout(ushort code)
{
    return (code >= 0x80 && code <= 0x9F) || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

QString textFromPeer(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code < 0x20 && code != '\t')
            safe += QChar(0x2400 + code); // U+2400..241F: pictures of the C0 controls
        else if (code == 0x7F)
            safe += QChar(0x2421);
        else if (changesLayout(code))
            safe += QStringLiteral("<U+%1>").arg(code, 4, 16, QLatin1Char('0')).toUpper();
        else
            safe += c;
    }
    return safe;
}
