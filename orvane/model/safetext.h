#pragma once

#include <QByteArray>
#include <QString>

// Bytes from a peer as text that is safe to show: UTF-8 where it is valid,
// else Latin-1; C0 control characters (NUL and escape included) become their
// visible pictures, tabs stay; C1 controls and direction marks are written
// as "<U+202E>". Nothing is dropped, so nothing is cut short.
QString textFromPeer(const QByteArray &bytes);
