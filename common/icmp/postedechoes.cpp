#include "postedechoes.h"

PostedEchoes::PostedEchoes(const IcmpFunctions &icmp, int requestSize)
    : icmp_(icmp), requestSize_(requestSize), handle_(icmp.createFile()),
      buffer_(sizeof(ICMP_ECHO_REPLY_EX) + static_cast<size_t>(requestSize))
{
}

PostedEchoes::~PostedEchoes()
{
    if (opened())
        icmp_.closeHandle(handle_);
}

std::optional<uint16_t> PostedEchoes::post(const IpAddress &destination, uint32_t timeoutMs, int ttl)
{
    sockaddr_storage to{};
    const socklen_t size = destination.toSockaddr(to);
    uint16_t sequence = 0;
    IP_OPTION_INFORMATION options{};
    options.Ttl = static_cast<uint8_t>(ttl);
    if (!icmp_.postEcho(handle_, reinterpret_cast<const sockaddr *>(&to), size, echoRequestData(),
                        static_cast<uint16_t>(requestSize_), ttl ? &options : nullptr, timeoutMs, &sequence))
        return std::nullopt;
    ++outstanding_;
    return sequence;
}

std::optional<PostedEchoes::Ended> PostedEchoes::next(uint32_t waitMs)
{
    Ended ended;
    if (!icmp_.nextEcho(handle_, buffer_.data(), static_cast<uint32_t>(buffer_.size()), waitMs, &ended.sequence))
        return std::nullopt;
    --outstanding_;
    ended.reply = echoReplyFrom(buffer_.data());
    ended.answered = ended.reply.status != IP_REQ_TIMED_OUT;
    return ended;
}
