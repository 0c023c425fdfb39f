#pragma once

#include <QString>

// The socket layer's start-up record, as Local Info shows it. Linux has no such
// record, so the values say honestly what stands in for it: the BSD socket API
// at the version the tools were written against, the process's open-file limit
// as the socket limit and the largest UDP payload over IPv4.
struct SocketLayerInfo {
    int versionMajor = 0;
    int versionMinor = 0;
    int highestMajor = 0;
    int highestMinor = 0;
    QString description;
    QString systemStatus;
    long maxSockets = 0;
    int maxUdpDatagram = 0;
};

// Fails when the kernel will not give this process an IPv4 socket.
bool startSocketLayer(SocketLayerInfo &info);
