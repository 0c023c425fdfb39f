#include "monitordriver.h"

#include "workerthreads.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

MonitorDriver::MonitorDriver()
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantry"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    qputenv("XDG_STATE_HOME", folder_.filePath(QStringLiteral("state")).toLocal8Bit()); // the history file
}

MonitorDriver::~MonitorDriver()
{
    close();
}

QString MonitorDriver::settingsPath() const
{
    return folder_.filePath(QStringLiteral("Quorvel/Vantry.conf"));
}

std::unique_ptr<QSettings> MonitorDriver::settings() const
{
    return std::make_unique<QSettings>(settingsPath(), QSettings::NativeFormat);
}

void MonitorDriver::storeHosts(const QList<HostRecord> &hosts, int programStatus)
{
    QFile::remove(settingsPath());
    const auto stored = settings();
    stored->beginGroup(QStringLiteral("Options"));
    stored->setValue(QStringLiteral("Host Number"), hosts.size());
    for (int slot = 0; slot < hosts.size(); ++slot) {
        const auto value = [slot](const char *field) { return QStringLiteral("Host %1 %2").arg(slot + 1).arg(field); };
        stored->setValue(value("Name"), hosts[slot].name);
        stored->setValue(value("Description"), hosts[slot].description);
        if (!hosts[slot].parent.isEmpty())
            stored->setValue(value("Parent"), hosts[slot].parent);
        stored->setValue(value("Interval"), hosts[slot].interval);
        stored->setValue(value("Timeout"), hosts[slot].timeout);
        stored->setValue(value("Retries"), hosts[slot].retries);
    }
    if (programStatus >= 0)
        stored->setValue(QStringLiteral("Program Status"), programStatus);
}

bool MonitorDriver::open(int minuteMs)
{
    MonitorOptions options;
    options.minuteMs = minuteMs;
    return open(options);
}

bool MonitorDriver::open(const MonitorOptions &options)
{
    frame_ = std::make_unique<CMainFrame>(options);
    return frame_->create();
}

bool MonitorDriver::waitForStatus(int slot, HostStatus status, int timeoutMs)
{
    return QTest::qWaitFor([&] { return host(slot).status == status; }, timeoutMs);
}

bool MonitorDriver::close()
{
    frame_.reset();
    return QTest::qWaitFor([] { return liveWorkerThreads() == 0; }, 30000);
}
