#include "safesettingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
constexpr int kKeptCopies = 5;
} // namespace

SafeSettingsFile::SafeSettingsFile(const QString &organization, const QString &application)
    : organization_(organization), application_(application)
{
}

std::unique_ptr<QSettings> SafeSettingsFile::open() const
{
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization_, application_);
    // Written through a temporary file and renamed into place, or not at all:
    // a crash during the save leaves the old file whole.
    settings->setAtomicSyncRequired(true);
    return settings;
}

std::unique_ptr<QSettings> SafeSettingsFile::openForLoading()
{
    auto settings = open();
    const QFileInfo file(settings->fileName());
    // A file that parses to nothing at all is as damaged as one that fails to parse.
    damaged_ = settings->status() != QSettings::NoError
        || (file.exists() && (!file.isReadable() || (file.size() > 0 && settings->allKeys().isEmpty())));
    return settings;
}

QString SafeSettingsFile::save(QSettings &settings) const
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return {};
    // QSettings keeps the reason to itself: the same kind of write, made by
    // hand in the same folder, tells it.
    const QFileInfo file(settings.fileName());
    QDir().mkpath(file.path());
    QSaveFile probe(file.filePath() + QStringLiteral(".probe"));
    const QByteArray room(1 << 20, ' ');
    if (probe.open(QIODevice::WriteOnly) && probe.write(room) == room.size() && probe.commit()) {
        QFile::remove(probe.fileName());
        return QStringLiteral("the file could not be written");
    }
    return probe.errorString();
}

void SafeSettingsFile::setAsideIfDamaged()
{
    if (!damaged_)
        return;
    // Keep the damaged file for the curious, and earlier ones too, up to five.
    const QString bad = open()->fileName() + QStringLiteral(".bad");
    const auto copy = [&bad](int number) {
        return number == 0 ? bad : bad + QLatin1Char('.') + QString::number(number);
    };
    QFile::remove(copy(kKeptCopies - 1));
    for (int number = kKeptCopies - 2; number >= 0; --number)
        QFile::rename(copy(number), copy(number + 1));
    // What could be read goes into the new file first, so the write that
    // follows never loses it.
    QList<std::pair<QString, QVariant>> readable;
    {
        const auto damaged = open();
        for (const QString &key : damaged->allKeys())
            readable.append({key, damaged->value(key)});
    }
    QFile::rename(open()->fileName(), bad);
    damaged_ = false;
    const auto fresh = open();
    for (const auto &[key, value] : readable)
        fresh->setValue(key, value);
}
