#include "safetext.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace {

// C1 controls, and every invisible format character (direction marks and
// isolates, zero widths, soft hyphens, annotation marks, ...) and line or
// paragraph separator: a peer could make a line read backwards, hide text or
// start lines of its own.
bool changesLayout(char32_t code)
{
    if (code >= 0x80 && code <= 0x9F)
        return true;
    switch (QChar::category(code)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

} // namespace

QString textFromPeer(const QByteArray &bytes)
{
    // A byte order mark is kept, to be shown like the other format characters.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    QString safe;
    safe.reserve(text.size());
    for (const char32_t code : text.toUcs4()) { // whole characters, beyond the first plane too
        if (code < 0x20 && code != '\t')
            safe += QChar(0x2400 + code); // U+2400..241F: pictures of the C0 controls
        else if (code == 0x7F)
            safe += QChar(0x2421);
        else if (changesLayout(code))
            safe += QStringLiteral("<U+%1>").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        else if (QChar::requiresSurrogates(code))
            safe += QStringView(std::array<QChar, 2>{QChar::highSurrogate(code), QChar::lowSurrogate(code)});
        else
            safe += QChar(code);
    }
    return safe;
}
