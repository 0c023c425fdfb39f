#pragma once

#include <QByteArray>
#include <QString>

// Bytes from a peer as text that is safe to show: UTF-8 where it is valid,
// else Latin-1; control characters (NUL and escape included) become their
// visible pictures, tabs stay. Nothing is dropped, so nothing is cut short.
QString textFromPeer(const QByteArray &bytes);
