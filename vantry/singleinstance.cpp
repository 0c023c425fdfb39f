#include "singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

SingleInstance::SingleInstance()
{
    // Beside the settings file, which is what must not be shared: instances
    // with different runtime folders still see each other.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                             QCoreApplication::applicationName());
    const QString folder = QFileInfo(settings.fileName()).path();
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/Vantry.instance.lock"));
    acquired_ = lock_->tryLock(0);
}
