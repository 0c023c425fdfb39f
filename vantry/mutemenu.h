#pragma once

#include <QDateTime>

#include <functional>

class QAction;
class QMenu;

// The Mute submenu of the tray menu and of a Details row: one hour, until
// tomorrow, until unmuted, and Unmute while muted; `apply` takes the end
// chosen (invalid: unmute). Its title says how long a mute still lasts.
// It goes before `before`, or last.
QMenu *addMuteMenu(QMenu *menu, const QDateTime &mutedUntil, const std::function<void(const QDateTime &)> &apply,
                   QAction *before = nullptr);
