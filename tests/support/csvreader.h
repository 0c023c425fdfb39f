#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// CSV read back (RFC 4180), as the exports write it: rows end at line ends,
// quoted fields may hold commas, doubled quotes and line ends.
QList<QStringList> parseCsv(const QString &text);
