#pragma once

#include <QDateTime>
#include <QString>

// Time stamps in the user's locale: the time with seconds, and the long date.
QString localTimeText(const QDateTime &when);
QString localDateText(const QDateTime &when);

// When something happened, as a monitor shows it: the time, one blank, then
// the short date.
QString formatTimeStamp(const QDateTime &when = QDateTime::currentDateTime());
