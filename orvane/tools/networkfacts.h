#pragma once

#include "ipaddress.h"

#include <QList>
#include <QString>

#include <optional>

// What the kernel and the resolver configuration say about this computer's
// network, read fresh on each call (the calling thread's network namespace).

struct InterfaceAddress {
    IpAddress address;
    int prefixLength = 0;
    QString scope; // "host", "link", "site" or "global", as `ip address` says
};

struct NetworkInterface {
    QString name;
    bool up = false;
    bool loopback = false;
    bool carrier = false;
    int mtu = 0;
    QString hardwareAddress; // colon form, lower case; empty when it has none
    QList<InterfaceAddress> addresses;
};

// Every interface, loopback included, in the kernel's index order.
QList<NetworkInterface> networkInterfaces();

struct DefaultGateway {
    IpAddress address;
    QString interfaceName;
};

// The default routes' next hops of both families, IPv4 first.
QList<DefaultGateway> defaultGateways();

// A route of the kernel's main table: where it leads, through which router
// (none: the network is on the link) and which interface.
struct KernelRoute {
    IpAddress destination;
    int prefixLength = 0;
    std::optional<IpAddress> gateway;
    QString interfaceName;
    int metric = 0;
};
// Every route of both families, IPv4 first, leaving out this computer's own
// addresses, loopback and multicast.
QList<KernelRoute> kernelRoutes();

// The "nameserver" addresses of a resolv.conf, in its order.
QList<IpAddress> dnsServers(const QString &resolverConfiguration = QStringLiteral("/etc/resolv.conf"));
