#include "hoststore.h"

#include "checkrule.h"
#include "mute.h"

#include <QFile>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kHostNumber = QStringLiteral("Host Number");
const QString kProgramStatus = QStringLiteral("Program Status");
const QString kAllMuted = QStringLiteral("Muted Until");

QString hostValue(int number, const char *field)
{
    return QStringLiteral("Host %1 %2").arg(number).arg(QLatin1String(field));
}

uint32_t loadedNumber(const QSettings &settings, const QString &name, uint32_t minimum, uint32_t maximum)
{
    const qlonglong stored = settings.value(name, 0).toLongLong();
    return static_cast<uint32_t>(std::clamp<qlonglong>(stored, minimum, maximum));
}

void writeSettings(QSettings &settings, int number, const HostRecord &host)
{
    settings.setValue(hostValue(number, "Description"), host.description);
    settings.setValue(hostValue(number, "Interval"), host.interval);
    settings.setValue(hostValue(number, "Timeout"), host.timeout);
    settings.setValue(hostValue(number, "Retries"), host.retries);
    if (host.parent.isEmpty())
        settings.remove(hostValue(number, "Parent"));
    else
        settings.setValue(hostValue(number, "Parent"), host.parent);
    for (const auto &[field, value] : {std::pair{"Degraded Loss Percent", host.degradedLossPercent},
                                       std::pair{"Degraded RTT ms", host.degradedRttMs}}) {
        if (value)
            settings.setValue(hostValue(number, field), *value);
        else
            settings.remove(hostValue(number, field));
    }
}

// A host's own threshold, where one in the rule's range is stored.
std::optional<int> loadedThreshold(const QSettings &settings, const QString &name, int CheckRule::*member)
{
    bool ok = false;
    const int stored = settings.value(name).toInt(&ok);
    for (const CheckRuleValue &entry : checkRuleValues())
        if (entry.value == member && ok && stored >= entry.minimum && stored <= entry.maximum)
            return stored;
    return std::nullopt;
}

void writeMute(QSettings &settings, int number, const QDateTime &until)
{
    if (until.isValid())
        settings.setValue(hostValue(number, "Muted Until"), storedMute(until));
    else
        settings.remove(hostValue(number, "Muted Until"));
}

void writeHost(QSettings &settings, int number, const HostRecord &host)
{
    settings.setValue(hostValue(number, "Name"), host.name);
    writeSettings(settings, number, host);
    writeMute(settings, number, host.mutedUntil);
}

// Every stored field of host number, by its name after "Host N ".
QList<std::pair<QString, QVariant>> storedFields(const QSettings &settings, int number)
{
    QList<std::pair<QString, QVariant>> fields;
    const QString prefix = QStringLiteral("Host %1 ").arg(number);
    for (const QString &key : settings.childKeys())
        if (key.startsWith(prefix))
            fields.append({key.mid(prefix.size()), settings.value(key)});
    return fields;
}

} // namespace

HostStore::HostStore() : file_(QStringLiteral("Quorvel"), QStringLiteral("Vantry")) {}

StoredMonitor HostStore::load()
{
    StoredMonitor stored = loadStored();
    // The table's numbering and the file's must agree: the hosts written
    // afresh, a name's later entries after them, as they were.
    if (!stored.duplicates.isEmpty())
        rewriteHosts(stored.hosts);
    return stored;
}

StoredMonitor HostStore::loadStored()
{
    const auto settings = file_.openForLoading();
    newInstall_ = !QFile::exists(settings->fileName());
    settings->beginGroup(kOptions);
    const int storedCount = std::max(0, settings->value(kHostNumber, 0).toInt());
    const int count = std::min(storedCount, kMaxHosts);
    StoredMonitor stored;
    beyondLimit_.clear();
    for (int number = kMaxHosts + 1; number <= storedCount; ++number) {
        beyondLimit_.append(storedFields(*settings, number));
        stored.notLoaded.append(settings->value(hostValue(number, "Name")).toString());
    }
    stored.hosts.resize(count);
    for (int number = 1; number <= count; ++number) {
        HostRecord &host = stored.hosts[number - 1];
        host.name = settings->value(hostValue(number, "Name")).toString().left(kMaxHostText);
        host.description = settings->value(hostValue(number, "Description")).toString().left(kMaxHostText);
        host.interval =
            loadedNumber(*settings, hostValue(number, "Interval"), HostLimits::kMinInterval, HostLimits::kMaxInterval);
        host.timeout =
            loadedNumber(*settings, hostValue(number, "Timeout"), HostLimits::kMinTimeout, HostLimits::kMaxTimeout);
        host.retries =
            loadedNumber(*settings, hostValue(number, "Retries"), HostLimits::kMinRetries, HostLimits::kMaxRetries);
        host.mutedUntil = loadedMute(settings->value(hostValue(number, "Muted Until")).toString());
        host.parent = settings->value(hostValue(number, "Parent")).toString().left(kMaxHostText);
        host.degradedLossPercent =
            loadedThreshold(*settings, hostValue(number, "Degraded Loss Percent"), &CheckRule::degradedLossPercent);
        host.degradedRttMs =
            loadedThreshold(*settings, hostValue(number, "Degraded RTT ms"), &CheckRule::degradedRttMs);
    }
    setDuplicatesAside(*settings, stored);
    stored.running = settings->value(kProgramStatus, 1).toInt() != 0;
    stored.allMutedUntil = loadedMute(settings->value(kAllMuted).toString());
    return stored;
}

// A name stored twice would be watched twice, its series doubled: the
// first is kept, the later ones stay in the file past the table's hosts.
void HostStore::setDuplicatesAside(const QSettings &settings, StoredMonitor &stored)
{
    QSet<QString> seen;
    std::vector<HostRecord> kept;
    QList<QList<std::pair<QString, QVariant>>> aside;
    for (size_t slot = 0; slot < stored.hosts.size(); ++slot) {
        const HostRecord &host = stored.hosts[slot];
        const QString key = host.name.trimmed().toLower();
        if (seen.contains(key)) {
            aside.append(storedFields(settings, int(slot) + 1));
            stored.duplicates.append(host.name);
            continue;
        }
        seen.insert(key);
        kept.push_back(host);
    }
    if (aside.isEmpty())
        return;
    stored.hosts = std::move(kept);
    beyondLimit_ = aside + beyondLimit_;
}

QString HostStore::fileName() const
{
    return file_.open()->fileName();
}

void HostStore::saveAllMuted(const QDateTime &until)
{
    write([&until](QSettings &settings) {
        settings.setValue(kOptions + QLatin1Char('/') + kAllMuted, storedMute(until));
    });
}

void HostStore::saveRunning(bool running)
{
    write([running](QSettings &settings) {
        settings.setValue(kOptions + QLatin1Char('/') + kProgramStatus, running ? 1 : 0);
    });
}

void HostStore::saveAdded(int count, int number, const HostRecord &host)
{
    write([&](QSettings &settings) {
        settings.beginGroup(kOptions);
        settings.setValue(kHostNumber, count);
        writeHost(settings, number, host);
        writeBeyondLimit(settings, count);
        settings.endGroup();
    });
}

void HostStore::writeBeyondLimit(QSettings &settings, int after) const
{
    if (beyondLimit_.isEmpty())
        return;
    for (int i = 0; i < beyondLimit_.size(); ++i)
        for (const auto &[field, value] : beyondLimit_[i])
            settings.setValue(QStringLiteral("Host %1 %2").arg(after + i + 1).arg(field), value);
    settings.setValue(kHostNumber, after + int(beyondLimit_.size()));
}

void HostStore::saveEdited(int number, const HostRecord &host)
{
    write([&](QSettings &settings) {
        settings.beginGroup(kOptions);
        writeSettings(settings, number, host);
        settings.endGroup();
    });
}

void HostStore::saveMuted(int number, const QDateTime &until)
{
    write([&](QSettings &settings) {
        settings.beginGroup(kOptions);
        writeMute(settings, number, until);
        settings.endGroup();
    });
}

void HostStore::rewriteHosts(const std::vector<HostRecord> &hosts)
{
    // One save: the old numbering and the new never mix in the file.
    // The section's other values (run state, settings) stay as they were.
    write([&](QSettings &settings) {
        settings.beginGroup(kOptions);
        QList<std::pair<QString, QVariant>> kept;
        static const QRegularExpression hostKey(QStringLiteral("^Host \\d+ "));
        for (const QString &key : settings.childKeys())
            if (key != kHostNumber && !hostKey.match(key).hasMatch())
                kept.append({key, settings.value(key)});
        settings.remove(QString());
        settings.setValue(kHostNumber, static_cast<int>(hosts.size()));
        for (size_t slot = 0; slot < hosts.size(); ++slot)
            writeHost(settings, static_cast<int>(slot) + 1, hosts[slot]);
        writeBeyondLimit(settings, static_cast<int>(hosts.size()));
        for (const auto &[key, value] : kept)
            settings.setValue(key, value);
        settings.endGroup();
    });
}

void HostStore::readNumbers(std::vector<StoredNumber> &numbers)
{
    const auto settings = file_.open();
    for (StoredNumber &number : numbers) {
        bool ok = false;
        const int value = settings->value(number.key).toInt(&ok);
        if (ok)
            number.value = value;
    }
}

void HostStore::writeNumbers(const std::vector<StoredNumber> &numbers)
{
    write([&](QSettings &settings) {
        for (const StoredNumber &number : numbers)
            settings.setValue(number.key, number.value);
    });
}

QList<QVariant> HostStore::readValues(const QStringList &keys)
{
    const auto settings = file_.open();
    QList<QVariant> values;
    for (const QString &key : keys)
        values.append(settings->value(key));
    return values;
}

void HostStore::writeValues(const QList<std::pair<QString, QVariant>> &values)
{
    write([&](QSettings &settings) {
        for (const auto &[key, value] : values)
            settings.setValue(key, value);
    });
}

void HostStore::write(const std::function<void(QSettings &)> &change)
{
    file_.setAsideIfDamaged();
    const auto settings = file_.open();
    change(*settings);
    const QString failure = file_.save(*settings);
    if (failure.isEmpty() || failed_)
        return;
    failed_ = true;
    if (said_)
        said_(QStringLiteral("Unable to save the hosts to %1: %2. Changes are kept until Vantry ends.")
                  .arg(settings->fileName(), failure));
}
