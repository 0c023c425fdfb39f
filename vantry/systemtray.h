#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

// The monitor's pictures by their numbers: 107 the program, 110 started and
// every host alive, 111 stopped, 112 alarm.
enum TrayIconId { kProgramIcon = 107, kStartedIcon = 110, kStoppedIcon = 111, kAlarmIcon = 112, kDegradedIcon = 113 };
QIcon trayIcon(int id);

// The icon in the desktop's notification area with its tooltip and popup
// menu. The desktop shows the menu its own way (over D-Bus where it hosts
// StatusNotifier items, else as a Qt menu).
class CSystemTray : public QObject {
    Q_OBJECT
public:
    explicit CSystemTray(QObject *parent = nullptr);

    // Shows the icon with the picture and tooltip set before.
    void Create(QMenu *menu);
    void SetIcon(int iconId);
    QIcon GetIcon() const;
    int iconId() const { return iconId_; }
    void SetTooltipText(const QString &text);
    QString tooltipText() const { return icon_.toolTip(); }
    void RemoveIcon();

signals:
    void iconChanged();
    // The user asked for the default command: a double click, or the
    // activation that StatusNotifier hosts report for a click instead.
    void defaultCommand();

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
    int iconId_ = kProgramIcon;
};
