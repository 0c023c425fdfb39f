#include "safetext.h"

#include <QStringDecoder>

QString textFromPeer(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    for (QChar &c : text) {
        const ushort code = c.unicode();
        if (code < 0x20 && code != '\t')
            c = QChar(0x2400 + code); // U+2400..241F: pictures of the C0 controls
        else if (code == 0x7F)
            c = QChar(0x2421);
    }
    return text;
}
