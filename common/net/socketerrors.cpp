#include "socketerrors.h"

#include <netdb.h>

#include <cerrno>
#include <map>

namespace {

const std::map<int, const char *> &errorTexts()
{
    static const std::map<int, const char *> texts = {
        {10000, "[0] No Error"},
        {10004, "WSAEINTR: Interrupted system call"},
        {10009, "WSAEBADF: Bad file number"},
        {10013, "WSACCESS: Permission denied"},
        {10014, "WSAEFAULT: Bad address"},
        {10022, "WSAEINVAL: Invalid argument"},
        {10024, "WSAEMFILE: Too many open files"},
        {10035, "WSAEWOULDBLOCK: Operation would block"},
        {10036, "WSAEINPROGRESS: Operation now in progress"},
        {10037, "WSAEALREADY: Operation already in progress"},
        {10038, "WSAENOTSOCK: Socket operation on non-socket"},
        {10039, "WSAEDESTADDRREQ: Destination address required"},
        {10040, "WSAEMSGSIZE: Message too long"},
        {10041, "WSAEPROTOTYPE: Protocol wrong type for socket"},
        {10042, "WSAENOPROTOOPT: Bad protocol option"},
        {10043, "WSAEPROTONOSUPPORT: Protocol not supported"},
        {10044, "WSAESOCKTNOSUPPORT: Socket type not supported"},
        {10045, "WSAEOPNOTSUPP: Operation not supported on socket"},
        {10046, "WSAEPFNNOSUPPORT: Protocol family not supported"},
        {10047, "WSAEAFNNOSUPPORT: Address family not supported by protocol family"},
        {10048, "WSAEADDRINUSE: Address already in use"},
        {10049, "WSAEADDRNOTAVAIL: Can't assign requested address"},
        {10050, "WSAENETDOWN: Network is down"},
        {10051, "WSAENETUNREACH: Network is unreachable"},
        {10052, "WSAENETRESET: Net dropped connection or reset"},
        {10053, "WSAECONNABORTED: Software caused connection abort"},
        {10054, "WSAECONNRESET: Connection reset by peer"},
        {10055, "WSAENOBUFS: No buffer space available"},
        {10056, "WSAEISCONN: Socket is already connected"},
        {10057, "WSAENOTCONN: Socket is not connected"},
        {10058, "WSAESHUTDOWN: Can't send after socket shutdown"},
        {10059, "WSAETOOMANYREFS: Too many references, can't splice"},
        {10060, "WSAETIMEDOUT: Connection timed out"},
        {10061, "WSAECONNREFUSED: Connection refused"},
        {10062, "WSAELOOP: Too many levels of symbolic links"},
        {10063, "WSAENAMETOOLONG: File name too long"},
        {10064, "WSAEHOSTDOWN: Host is down"},
        {10065, "WSAEHOSTUNREACH: No Route to Host"},
        {10066, "WSAENOTEMPTY: Directory not empty"},
        {10067, "WSAEPROCLIM: Too many processes"},
        {10068, "WSAEUSERS: Too many users"},
        {10069, "WSAEDQUOT: Disc Quota Exceeded"},
        {10070, "WSAESTALE: Stale NFS file handle"},
        {10071, "WSAEREMOTE: Too many levels of remote in path"},
        {10091, "WSASYSNOTREADY: Network SubSystem is unavailable"},
        {10092, "WSAVERNOTSUPPORTED: WINSOCK DLL Version out of range"},
        {10093, "WSANOTINITIALISED: Successful WSASTARTUP not yet performed"},
        {11001, "WSAHOST_NOT_FOUND: Host not found"},
        {11002, "WSATRY_AGAIN: Non-Authoritative Host not found"},
        {11003, "WSANO_RECOVERY: Non-Recoverable errors: FORMERR, REFUSED, NOTIMP"},
        {11004, "WSANO_DATA: Valid name, no data record of requested type"},
    };
    return texts;
}

} // namespace

QString socketErrorText(int code)
{
    const auto &texts = errorTexts();
    const auto found = texts.find(code);
    return found == texts.end() ? QStringLiteral("Error loading string") : QString::fromLatin1(found->second);
}

bool socketErrorKnown(int code)
{
    constexpr int kNoError = 10000;
    return code != kNoError && errorTexts().count(code) != 0;
}

void SplitErrorText(const QString &text, QString &code, QString &description)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        code = text;
        description.clear();
        return;
    }
    code = text.left(colon);
    description = text.mid(colon + 2);
}

int socketErrorFromErrno(int error)
{
    static const std::map<int, int> codes = {
        {EINTR, 10004},           {EBADF, 10009},           {EACCES, 10013},        {EPERM, 10013},
        {EFAULT, 10014},          {EINVAL, 10022},          {EMFILE, 10024},        {ENFILE, 10024},
        {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},     {EALREADY, 10037},      {ENOTSOCK, 10038},
        {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},        {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},
        {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046},
        {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},      {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},
        {ENETUNREACH, 10051},     {ENETRESET, 10052},       {ECONNABORTED, 10053},  {ECONNRESET, 10054},
        {EPIPE, 10058},           {ENOBUFS, 10055},         {EISCONN, 10056},       {ENOTCONN, 10057},
        {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},     {ECONNREFUSED, 10061},
        {ELOOP, 10062},           {ENAMETOOLONG, 10063},    {EHOSTDOWN, 10064},     {EHOSTUNREACH, 10065},
        {ENOTEMPTY, 10066},       {EUSERS, 10068},          {EDQUOT, 10069},        {ESTALE, 10070},
        {EREMOTE, 10071},
    };
    const auto found = codes.find(error);
    // Anything else keeps its own number, which has no text of its own.
    return found == codes.end() ? error : found->second;
}

int socketErrorFromResolver(int resolverError)
{
    switch (resolverError) {
    case TRY_AGAIN: return 11002;
    case NO_RECOVERY: return 11003;
    case NO_DATA: return 11004;
    default: return 11001;
    }
}
