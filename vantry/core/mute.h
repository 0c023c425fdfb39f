#pragma once

#include <QDateTime>
#include <QString>

// How long alerts about a host (or every host) stay quiet. Muted hosts are
// still checked and recorded; only the notices and the sound wait.
enum class MuteSpan { OneHour, UntilTomorrow, UntilUnmuted };

// When a mute chosen at `now` ends: an hour on, 08:00 the next morning, or
// never (a time past any real one).
QDateTime muteEnd(MuteSpan span, const QDateTime &now);
// Muted while `until` (invalid: not muted) lies ahead.
bool mutedAt(const QDateTime &until, const QDateTime &now);
// "until 15:04", "until tomorrow 08:00", "until unmuted"; empty when not muted.
QString muteText(const QDateTime &until, const QDateTime &now);

// A mute as stored ("Muted Until"): ISO time, or empty for none.
QString storedMute(const QDateTime &until);
QDateTime loadedMute(const QString &stored);
