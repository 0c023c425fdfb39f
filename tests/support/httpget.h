#pragma once

#include <QByteArray>
#include <QPair>

// A port on loopback that nothing listens on just now.
quint16 freePort();

// One HTTP request on loopback: the status line and the body. The event loop
// runs meanwhile, so a server in the same thread answers.
QPair<QByteArray, QByteArray> httpGet(quint16 port, const QByteArray &method, const QByteArray &path);
