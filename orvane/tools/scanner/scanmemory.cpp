#include "scanmemory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace {

// Ranges remembered at most: the least recently scanned go first.
constexpr int kMostRanges = 256;

const QString kAnswering = QStringLiteral("answering");
const QString kWhen = QStringLiteral("when");
const QString kHardware = QStringLiteral("hardware"); // address -> MAC as text

QJsonObject readRanges()
{
    QFile file(ScanMemory::fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// "00:00:0c:12:34:56" back to its number; 0 for anything else.
HardwareAddress hardwareFromText(QString text)
{
    bool ok = false;
    const HardwareAddress value = text.remove(QLatin1Char(':')).toULongLong(&ok, 16);
    return ok && text.size() == 12 ? value : 0;
}

void dropOldest(QJsonObject &ranges)
{
    while (ranges.size() > kMostRanges) {
        const QStringList keys = ranges.keys();
        const auto oldest = std::min_element(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
            return ranges.value(a)[kWhen].toString() < ranges.value(b)[kWhen].toString();
        });
        ranges.remove(*oldest);
    }
}

} // namespace

QString ScanMemory::fileName()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Quorvel/Orvane scans.json");
}

ScanMemory::ScanMemory(QString range) : range_(std::move(range))
{
    const QJsonValue previous = readRanges().value(range_);
    hasPrevious_ = previous.isObject();
    for (const QJsonValue &address : previous[kAnswering].toArray())
        answering_.insert(address.toString());
    const QJsonObject hardware = previous[kHardware].toObject();
    for (auto it = hardware.begin(); it != hardware.end(); ++it)
        if (const HardwareAddress parsed = hardwareFromText(it.value().toString()))
            hardware_.insert(it.key(), parsed);
}

void ScanMemory::rememberHardware(const IpAddress &address, HardwareAddress hardware)
{
    if (hardware)
        hardware_.insert(address.toString(), hardware);
}

HardwareAddress ScanMemory::hardwareOf(const IpAddress &address) const
{
    return hardware_.value(address.toString(), 0);
}

ScanChange ScanMemory::compare(const IpAddress &address, bool answering)
{
    const QString text = address.toString();
    const bool answeredBefore = answering_.contains(text);
    if (answering)
        answering_.insert(text);
    else
        answering_.remove(text);
    if (!hasPrevious_ || answering == answeredBefore)
        return ScanChange::Same;
    ++(answering ? newCount_ : goneCount_);
    return answering ? ScanChange::New : ScanChange::Gone;
}

// The hardware addresses of the hosts that answer: the next scan shows a
// host gone with the MAC it had.
QJsonObject ScanMemory::hardwareObject() const
{
    QJsonObject kept;
    for (auto it = hardware_.begin(); it != hardware_.end(); ++it)
        if (answering_.contains(it.key()))
            kept.insert(it.key(), hardwareAddressText(it.value()));
    return kept;
}

bool ScanMemory::save() const
{
    QJsonObject ranges = readRanges();
    QStringList answering(answering_.begin(), answering_.end());
    std::sort(answering.begin(), answering.end());
    ranges.insert(range_,
                  QJsonObject{{kAnswering, QJsonArray::fromStringList(answering)},
                              {kHardware, hardwareObject()},
                              {kWhen, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
    dropOldest(ranges);
    QDir().mkpath(QFileInfo(fileName()).absolutePath());
    // Through a temporary file renamed into place: never a half-written file.
    QSaveFile file(fileName());
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(ranges).toJson(QJsonDocument::Compact)) >= 0
        && file.commit();
}
