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

QJsonObject readRanges()
{
    QFile file(ScanMemory::fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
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

bool ScanMemory::save() const
{
    QJsonObject ranges = readRanges();
    QStringList answering(answering_.begin(), answering_.end());
    std::sort(answering.begin(), answering.end());
    ranges.insert(range_,
                  QJsonObject{{kAnswering, QJsonArray::fromStringList(answering)},
                              {kWhen, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
    dropOldest(ranges);
    QDir().mkpath(QFileInfo(fileName()).absolutePath());
    // Through a temporary file renamed into place: never a half-written file.
    QSaveFile file(fileName());
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(ranges).toJson(QJsonDocument::Compact)) >= 0
        && file.commit();
}
