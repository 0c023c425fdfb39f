#include "hardwareaddress.h"

#include "safetext.h"

#include <QFile>
#include <QHash>

#include <array>
#include <mutex>

namespace {

constexpr char kRegistryFolder[] = "/usr/share/ieee-data/";

// A registry's blocks by prefix length in bits: 36 (MA-S, IAB), 28 (MA-M), 24 (MA-L).
struct Registries {
    std::array<QHash<uint64_t, QByteArray>, 3> blocks; // names in UTF-8
    static constexpr std::array<int, 3> kBits{36, 28, 24};
};

// A registry line's third field, the organisation's name (quoted when it
// holds a comma); its first two are the registry and the assignment.
QByteArray nameField(QByteArrayView rest)
{
    if (!rest.startsWith('"'))
        return rest.first(rest.indexOf(',') < 0 ? rest.size() : rest.indexOf(',')).toByteArray();
    QByteArray name;
    for (qsizetype i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"' && (i + 1 >= rest.size() || rest[i + 1] != '"'))
            break;
        name += rest[i];
        i += rest[i] == '"'; // a doubled quote
    }
    return name;
}

// Read line by line as bytes: the main registry has some 35,000 lines, and a
// first scan should not wait for them.
void readRegistry(const QString &file, Registries &registries)
{
    QFile csv(QLatin1String(kRegistryFolder) + file);
    if (!csv.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = csv.readAll();
    for (qsizetype start = text.indexOf('\n') + 1; start > 0 && start < text.size();) { // after the header
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        start = end + 1;
        const qsizetype first = line.indexOf(',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
        if (second < 0)
            continue;
        const QByteArrayView assignment = line.sliced(first + 1, second - first - 1);
        bool ok = false;
        const uint64_t prefix = assignment.toULongLong(&ok, 16);
        const QByteArray name = nameField(line.sliced(second + 1)).trimmed();
        for (size_t i = 0; i < Registries::kBits.size(); ++i)
            if (ok && assignment.size() * 4 == Registries::kBits[i] && !name.isEmpty())
                registries.blocks[i].insert(prefix, name);
    }
}

const Registries &registries()
{
    static std::once_flag once;
    static Registries loaded;
    std::call_once(once, [] {
        for (const char *file : {"oui36.csv", "iab.csv", "mam.csv", "oui.csv"})
            readRegistry(QString::fromLatin1(file), loaded);
    });
    return loaded;
}

} // namespace

QString hardwareAddressText(HardwareAddress address)
{
    if (!address)
        return {};
    QString text;
    for (int shift = 40; shift >= 0; shift -= 8)
        text += QStringLiteral("%1%2")
                    .arg(shift == 40 ? QString() : QStringLiteral(":"))
                    .arg(uint((address >> shift) & 0xff), 2, 16, QLatin1Char('0'));
    return text;
}

QString hardwareVendor(HardwareAddress address)
{
    constexpr HardwareAddress kLocallyAdministered = HardwareAddress(0x02) << 40;
    if (!address || (address & kLocallyAdministered))
        return {};
    const Registries &known = registries();
    for (size_t i = 0; i < Registries::kBits.size(); ++i) {
        const auto found = known.blocks[i].constFind(address >> (48 - Registries::kBits[i]));
        if (found != known.blocks[i].constEnd())
            return textFromPeer(*found); // the registry's files are outside text too
    }
    return {};
}
