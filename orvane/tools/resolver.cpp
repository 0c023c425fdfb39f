#include "resolver.h"

#include "socketerrors.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cerrno>
#include <vector>

bool parseDottedAddress(const QString &text, IPAddr &address)
{
    const in_addr_t value = inet_addr(text.toUtf8().constData());
    if (value == INADDR_NONE)
        return false;
    address = value;
    return true;
}

HostLookup lookUpHost(const QString &name)
{
    const QByteArray encoded = name.toUtf8();
    std::vector<char> buffer(4096);
    hostent entry{};
    hostent *result = nullptr;
    int resolverError = 0;
    int rc;
    while ((rc = gethostbyname_r(encoded.constData(), &entry, buffer.data(), buffer.size(), &result,
                                 &resolverError)) == ERANGE)
        buffer.resize(buffer.size() * 2);

    HostLookup lookup;
    if (rc == 0 && result && result->h_addrtype == AF_INET && result->h_addr_list[0]) {
        lookup.found = true;
        lookup.address = *reinterpret_cast<const in_addr_t *>(result->h_addr_list[0]);
    } else if (resolverError == NETDB_INTERNAL && rc != 0) {
        lookup.error = socketErrorFromErrno(rc);
    } else {
        lookup.error = socketErrorFromResolver(result ? NO_DATA : resolverError);
    }
    return lookup;
}

QString formatAddress(IPAddr address)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&address);
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}
