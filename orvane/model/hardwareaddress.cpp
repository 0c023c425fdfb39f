#include "hardwareaddress.h"

#include "runlogexport.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <array>
#include <mutex>

namespace {

constexpr char kRegistryFolder[] = "/usr/share/ieee-data/";

// A registry's blocks by prefix length in bits: 36 (MA-S, IAB), 28 (MA-M), 24 (MA-L).
struct Registries {
    std::array<QHash<uint64_t, QString>, 3> blocks;
    static constexpr std::array<int, 3> kBits{36, 28, 24};
};

void readRegistry(const QString &file, Registries &registries)
{
    QFile csv(QLatin1String(kRegistryFolder) + file);
    if (!csv.open(QIODevice::ReadOnly))
        return;
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(csv.readAll()));
    for (qsizetype row = 1; row < rows.size(); ++row) { // after the header
        const QStringList &fields = rows[row];
        if (fields.size() < 3)
            continue;
        bool ok = false;
        const uint64_t prefix = fields[1].toULongLong(&ok, 16);
        const int bits = int(fields[1].size()) * 4;
        const QString name = fields[2].trimmed();
        for (size_t i = 0; i < Registries::kBits.size(); ++i)
            if (ok && bits == Registries::kBits[i] && !name.isEmpty())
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
            return *found;
    }
    return {};
}
