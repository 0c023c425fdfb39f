#include "echocheck.h"

#include <array>
#include <new>

const uint8_t *echoRequestData()
{
    static const auto pattern = [] {
        std::array<uint8_t, kEchoRequestCapacity> bytes;
        bytes.fill(0xAA);
        return bytes;
    }();
    return pattern.data();
}

EchoSession::EchoSession(const IcmpFunctions &icmp, int requestSize)
    : icmp_(icmp), requestSize_(requestSize), handle_(icmp.createFile())
{
    if (opened())
        buffer_.reset(new (std::nothrow) uint8_t[requestSize + sizeof(ICMP_ECHO_REPLY_EX)]());
}

EchoSession::~EchoSession()
{
    buffer_.reset();
    if (opened())
        icmp_.closeHandle(handle_);
}

uint32_t EchoSession::send(const IpAddress &destination, uint32_t timeoutMs, const IP_OPTION_INFORMATION *options)
{
    sockaddr_storage to{};
    const socklen_t size = destination.toSockaddr(to);
    return icmp_.sendEchoTo(handle_, reinterpret_cast<const sockaddr *>(&to), size, echoRequestData(),
                            static_cast<uint16_t>(requestSize_), options, buffer_.get(),
                            requestSize_ + sizeof(ICMP_ECHO_REPLY_EX), timeoutMs);
}

EchoReply EchoSession::reply() const
{
    return echoReplyFrom(buffer_.get());
}

EchoReply echoReplyFrom(const uint8_t *buffer)
{
    const auto &raw = *reinterpret_cast<const ICMP_ECHO_REPLY_EX *>(buffer);
    EchoReply reply;
    reply.from = IpAddress::fromSockaddr(reinterpret_cast<const sockaddr *>(&raw.Address), sizeof raw.Address)
                     .value_or(IpAddress());
    reply.status = raw.Status;
    reply.roundTripUs = raw.RoundTripTimeUs;
    reply.dataSize = raw.DataSize;
    reply.ttl = raw.Ttl;
    return reply;
}

EchoCheck checkEcho(EchoSession &session, const IpAddress &destination, uint32_t timeoutMs, int attempts, int ttl,
                    const std::atomic<int> *keepGoing)
{
    IP_OPTION_INFORMATION options{};
    options.Ttl = static_cast<uint8_t>(ttl);
    EchoCheck check;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0 && keepGoing && !*keepGoing) {
            check.stopped = true;
            break;
        }
        if (!session.send(destination, timeoutMs, ttl ? &options : nullptr)) {
            if (session.reply().status == IP_REQ_TIMED_OUT)
                continue;
            check.outcome = EchoOutcome::SendFailed; // trying again would fail the same way
            check.error = errno;
            break;
        }
        check.reply = session.reply();
        check.outcome = check.reply.from == destination ? EchoOutcome::Alive : EchoOutcome::AnsweredByOther;
        break;
    }
    return check;
}
