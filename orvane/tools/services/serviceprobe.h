#pragma once

#include "ipaddress.h"

#include <QString>

// Whether a host answers on one service.
struct ServiceAnswer {
    bool socketCreated = true;
    bool answered = false;
    int code = 0; // the socket layer's code of why not, when not answered
};

// The port of a service entry: its leading decimal digits, as the classic
// atoi reads them; anything that is no port number (none, or above 65535) is 0.
int servicePortNumber(const QString &portText);

// TCP: the connection is made within connectTimeoutMs. UDP: after a connect,
// a datagram of 256 zero bytes brings any datagram back within 1000 ms.
ServiceAnswer probeService(const IpAddress &host, int port, bool tcp, int connectTimeoutMs);
