#include "resolver.h"

#include "socketerrors.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace {

using HostCall = std::function<int(hostent *, char *, size_t, hostent **, int *)>;

// Runs one reentrant host-entry call, growing its buffer as it asks.
HostEntry callResolver(const HostCall &call)
{
    std::vector<char> buffer(4096);
    hostent entry{};
    hostent *result = nullptr;
    int resolverError = 0;
    int rc;
    while ((rc = call(&entry, buffer.data(), buffer.size(), &result, &resolverError)) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);

    HostEntry host;
    if (rc == 0 && result && result->h_addrtype == AF_INET) {
        host.found = true;
        host.officialName = QString::fromUtf8(result->h_name);
        for (char **alias = result->h_aliases; alias && *alias; ++alias)
            host.aliases.append(QString::fromUtf8(*alias));
        for (char **address = result->h_addr_list; address && *address; ++address)
            host.addresses.append(*reinterpret_cast<const in_addr_t *>(*address));
    } else if (resolverError == NETDB_INTERNAL && rc != 0) {
        host.error = socketErrorFromErrno(rc);
    } else {
        host.error = socketErrorFromResolver(result ? NO_DATA : resolverError);
    }
    return host;
}

} // namespace

bool parseDottedAddress(const QString &text, IPAddr &address)
{
    const in_addr_t value = inet_addr(text.toUtf8().constData());
    if (value == INADDR_NONE)
        return false;
    address = value;
    return true;
}

HostEntry lookUpHost(const QString &name)
{
    const QByteArray encoded = name.toUtf8();
    HostEntry host = callResolver([&](hostent *entry, char *buffer, size_t size, hostent **result, int *error) {
        return gethostbyname_r(encoded.constData(), entry, buffer, size, result, error);
    });
    if (host.found && host.addresses.isEmpty()) {
        host.found = false;
        host.error = socketErrorFromResolver(NO_DATA);
    }
    return host;
}

HostEntry lookUpAddress(IPAddr address)
{
    return callResolver([&](hostent *entry, char *buffer, size_t size, hostent **result, int *error) {
        return gethostbyaddr_r(&address, sizeof address, AF_INET, entry, buffer, size, result, error);
    });
}

QString formatAddress(IPAddr address)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&address);
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}
