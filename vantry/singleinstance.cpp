#include "singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

SingleInstance::SingleInstance()
{
    // Beside the settings file, which is what must not be shared: instances
    // with different runtime folders still see each other.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                             QStringLiteral("Vantry"));
    folder_ = QFileInfo(settings.fileName()).path();
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/Vantry.instance.lock"));
    if (lock_->tryLock(0))
        state_ = Acquired;
    else
        state_ = lock_->error() == QLockFile::LockFailedError ? HeldByAnother : Unavailable;
}
