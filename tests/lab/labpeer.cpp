// Small TCP servers for the lab whose answers the tests choose.
//
//   labpeer ADDRESS PORT whois FILE     reads the query line, answers
//                                       "Query: <query>\r\n" then FILE, closes
//   labpeer ADDRESS PORT text FILE      sends FILE at once, closes (daytime)
//   labpeer ADDRESS PORT time OFFSET    sends the RFC 868 time, offset by
//                                       OFFSET seconds, closes
//   labpeer ADDRESS PORT timevalue N    sends the 32-bit value N, closes
//   labpeer ADDRESS PORT stall          accepts and then never answers
//   labpeer ADDRESS PORT timeshort N    sends the first N bytes of the time, closes
//   labpeer ADDRESS PORT timesplit      sends the time in two segments 300 ms apart
//   labpeer ADDRESS PORT trickle        answers one byte every 200 ms, never ends
//   labpeer ADDRESS PORT slowlines      reads the query line, answers ten lines
//                                       150 ms apart, closes
//   labpeer ADDRESS PORT reset FILE     reads the query line, sends FILE, then
//                                       resets the connection
//   labpeer ADDRESS PORT ntp S:L:REF:OFFSET[:FAULT]
//                                       an NTP server over UDP of stratum S, leap
//                                       indicator L and reference REF (letters),
//                                       its clock OFFSET seconds ahead; FAULT
//                                       "zero" sends receive and transmit times
//                                       of 0, "late" a transmit time 1000 s
//                                       after the receive time
//   labpeer ADDRESS PORT dnsfail        a DNS server over UDP that answers
//                                       every query SERVFAIL
//   labpeer ADDRESS PORT dnsforge OTHER a DNS server that answers every name
//                                       with the address 198.18.3.2, after
//                                       forgeries: another ID, no answer bit,
//                                       another question, from another port
//                                       and from the address OTHER (each
//                                       198.18.66.x); names starting "tc-"
//                                       get a truncated UDP answer, and over
//                                       TCP "tc-good" the answer, "tc-closed"
//                                       a close, "tc-silent" nothing,
//                                       "tc-garbage" bytes that are no answer,
//                                       "tc-trickle" one byte every 500 ms
//
// Serves one connection (or datagram) after another until killed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void sendAll(int fd, const std::string &data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

std::string readLine(int fd)
{
    std::string line;
    char c;
    while (line.size() < 4096 && recv(fd, &c, 1, 0) == 1 && c != '\n')
        if (c != '\r')
            line += c;
    return line;
}

std::string timeValue(uint32_t value)
{
    const uint32_t network = htonl(value);
    return std::string(reinterpret_cast<const char *>(&network), 4);
}

std::string currentTime(long long offset = 0)
{
    return timeValue(static_cast<uint32_t>(std::time(nullptr) + 2208988800LL + offset));
}

// The peers that misbehave after a connection is made.
void serveHostile(int client, const std::string &mode, const std::string &file)
{
    signal(SIGPIPE, SIG_IGN);
    if (mode == "trickle") {
        while (send(client, "x", 1, MSG_NOSIGNAL) == 1)
            usleep(200000);
        return;
    }
    readLine(client);
    if (mode == "slowlines") {
        for (int line = 1; line <= 10; ++line) {
            sendAll(client, "Line " + std::to_string(line) + " of a slow answer\r\n");
            usleep(150000);
        }
        close(client);
        return;
    }
    sendAll(client, file);
    usleep(300000); // the answer arrives before the reset does
    const linger abort{1, 0};
    setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(client);
}

socklen_t socketAddress(const char *address, int port, sockaddr_storage &local)
{
    socklen_t size = sizeof(sockaddr_in);
    auto &v4 = reinterpret_cast<sockaddr_in &>(local);
    auto &v6 = reinterpret_cast<sockaddr_in6 &>(local);
    if (inet_pton(AF_INET, address, &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(static_cast<uint16_t>(port));
    } else if (inet_pton(AF_INET6, address, &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<uint16_t>(port));
        size = sizeof(sockaddr_in6);
    }
    return size;
}

void put64(unsigned char *at, uint64_t value)
{
    for (int i = 7; i >= 0; --i, value >>= 8)
        at[i] = static_cast<unsigned char>(value);
}

int boundDatagramSocket(const char *address, int port)
{
    sockaddr_storage local{};
    const socklen_t size = socketAddress(address, port, local);
    const int fd = socket(local.ss_family, SOCK_DGRAM, 0);
    if (bind(fd, reinterpret_cast<sockaddr *>(&local), size) != 0) {
        std::perror("labpeer");
        std::exit(1);
    }
    return fd;
}

// Answers every client-mode request as the description says; the 32-bit
// seconds wrap past 2036 as real servers' do.
[[noreturn]] void serveNtp(const char *address, int port, const std::string &description)
{
    int stratum = 0, leap = 0;
    char reference[5] = {};
    long long offset = 0;
    char fault[8] = {};
    std::sscanf(description.c_str(), "%d:%d:%4[A-Z]:%lld:%7[a-z]", &stratum, &leap, reference, &offset, fault);
    const bool zero = std::strcmp(fault, "zero") == 0;
    const uint64_t late = std::strcmp(fault, "late") == 0 ? uint64_t(1000) << 32 : 0;
    const int fd = boundDatagramSocket(address, port);
    for (;;) {
        unsigned char packet[48];
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        if (recvfrom(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr *>(&peer), &peerSize) < 48)
            continue;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const uint64_t seconds = static_cast<uint64_t>(now.tv_sec + 2208988800LL + offset) & 0xffffffffu;
        const uint64_t stamp = seconds << 32 | (static_cast<uint64_t>(now.tv_nsec) << 32) / 1000000000u;
        unsigned char answer[48] = {};
        answer[0] = static_cast<unsigned char>(leap << 6 | 4 << 3 | 4);
        answer[1] = static_cast<unsigned char>(stratum);
        answer[2] = 6;
        answer[3] = static_cast<unsigned char>(-20);
        std::memcpy(answer + 12, reference, 4);
        put64(answer + 16, stamp);
        std::memcpy(answer + 24, packet + 40, 8); // the request's transmit time
        put64(answer + 32, zero ? 0 : stamp);
        put64(answer + 40, zero ? 0 : stamp + late);
        sendto(fd, answer, sizeof answer, 0, reinterpret_cast<sockaddr *>(&peer), peerSize);
    }
}

// Every query back with its question, as a failed answer.
[[noreturn]] void serveDnsFailure(const char *address, int port)
{
    const int fd = boundDatagramSocket(address, port);
    for (;;) {
        unsigned char query[512];
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        const ssize_t got = recvfrom(fd, query, sizeof query, 0, reinterpret_cast<sockaddr *>(&peer), &peerSize);
        if (got < 12)
            continue;
        size_t end = 12; // past the question's name and its type and class
        while (end < size_t(got) && query[end] != 0)
            end += query[end] + 1u;
        end = std::min(end + 5, size_t(got));
        query[2] |= 0x80;             // an answer
        query[3] = 0x80 | 2;          // recursion available, SERVFAIL
        std::memset(query + 6, 0, 6); // no answers, authorities or additions
        sendto(fd, query, end, 0, reinterpret_cast<sockaddr *>(&peer), peerSize);
    }
}

int listenOn(const char *address, int port)
{
    sockaddr_storage local{};
    const socklen_t size = socketAddress(address, port, local);
    const int fd = socket(local.ss_family, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(fd, reinterpret_cast<sockaddr *>(&local), size) != 0 || listen(fd, 16) != 0) {
        std::perror("labpeer");
        std::exit(1);
    }
    return fd;
}

// Where a DNS message's question ends, or 0.
size_t questionEnd(const unsigned char *message, size_t size)
{
    size_t end = 12;
    while (end < size && message[end] != 0)
        end += message[end] + 1u;
    return end + 5 <= size ? end + 5 : 0;
}

// The answer to query (its question kept) with one A record.
std::string dnsAnswer(const std::string &query, const unsigned char address[4], bool truncated = false)
{
    const size_t end = questionEnd(reinterpret_cast<const unsigned char *>(query.data()), query.size());
    std::string answer = query.substr(0, end);
    answer[2] = char(0x80 | 0x01 | (truncated ? 0x02 : 0)); // an answer, recursion desired, maybe truncated
    answer[3] = char(0x80);                                 // recursion available, NOERROR
    answer.replace(6, 6, std::string("\0\1\0\0\0\0", 6));
    if (truncated) {
        answer[7] = 0;
        return answer;
    }
    answer.append("\xc0\x0c\0\1\0\1\0\0\0\x3c\0\4", 12); // the question's name, A, IN, 60 s
    answer.append(reinterpret_cast<const char *>(address), 4);
    return answer;
}

std::string queryName(const std::string &query)
{
    return query.size() > 13 ? query.substr(13, static_cast<unsigned char>(query[12])) : std::string();
}

// One TCP client of the forging server, as its question's name asks.
void serveDnsOverTcp(int client)
{
    signal(SIGPIPE, SIG_IGN);
    unsigned char length[2];
    if (recv(client, length, 2, MSG_WAITALL) != 2)
        return;
    std::string query(size_t(length[0] << 8 | length[1]), '\0');
    if (recv(client, query.data(), query.size(), MSG_WAITALL) != ssize_t(query.size()))
        return;
    const std::string name = queryName(query);
    const unsigned char real[4] = {198, 18, 3, 2};
    const std::string answer = dnsAnswer(query, real);
    const std::string framed = std::string{char(answer.size() >> 8), char(answer.size() & 0xff)} + answer;
    if (name == "tc-good")
        sendAll(client, framed);
    else if (name == "tc-garbage")
        sendAll(client, std::string("\0\x08garbage!", 10));
    else if (name == "tc-silent")
        pause();
    else if (name == "tc-trickle")
        for (const char byte : framed) {
            if (send(client, &byte, 1, MSG_NOSIGNAL) != 1)
                break;
            usleep(500000);
        }
    close(client); // also "tc-closed"
}

// Forgeries first, then the real answer, to every UDP query; TCP in a child.
[[noreturn]] void serveDnsForgeries(const char *address, int port, const char *other)
{
    const int listener = listenOn(address, port);
    if (fork() == 0)
        for (;;) {
            const int client = accept(listener, nullptr, nullptr);
            if (client >= 0 && fork() == 0) {
                serveDnsOverTcp(client);
                _exit(0);
            }
            close(client);
        }
    const int fd = boundDatagramSocket(address, port);
    const int otherPort = boundDatagramSocket(address, port + 1);
    const int otherAddress = boundDatagramSocket(other, port);
    for (;;) {
        std::string query(512, '\0');
        sockaddr_storage peer{};
        socklen_t peerSize = sizeof peer;
        const ssize_t got = recvfrom(fd, query.data(), query.size(), 0, reinterpret_cast<sockaddr *>(&peer), &peerSize);
        if (got < 12 || !questionEnd(reinterpret_cast<const unsigned char *>(query.data()), size_t(got)))
            continue;
        query.resize(size_t(got));
        const auto reply = [&peer, peerSize](int from, const std::string &message) {
            sendto(from, message.data(), message.size(), 0, reinterpret_cast<sockaddr *>(&peer), peerSize);
        };
        if (queryName(query).rfind("tc-", 0) == 0) {
            reply(fd, dnsAnswer(query, nullptr, true));
            continue;
        }
        const unsigned char forged[][4] = {
            {198, 18, 66, 1}, {198, 18, 66, 2}, {198, 18, 66, 3}, {198, 18, 66, 4}, {198, 18, 66, 5}};
        std::string otherId = dnsAnswer(query, forged[0]);
        otherId[1] = char(otherId[1] ^ 0x5a);
        std::string noAnswerBit = dnsAnswer(query, forged[1]);
        noAnswerBit[2] = char(noAnswerBit[2] & 0x7f);
        std::string otherQuestion = dnsAnswer(query, forged[2]);
        otherQuestion[13] = char(otherQuestion[13] ^ 0x01);
        reply(fd, otherId);
        reply(fd, noAnswerBit);
        reply(fd, otherQuestion);
        reply(otherPort, dnsAnswer(query, forged[3]));
        reply(otherAddress, dnsAnswer(query, forged[4]));
        usleep(50000);
        const unsigned char real[4] = {198, 18, 3, 2};
        reply(fd, dnsAnswer(query, real));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: labpeer ADDRESS PORT whois|text|time|timevalue|stall [ARG]\n");
        return 2;
    }
    const std::string mode = argv[3];
    const std::string argument = argc > 4 ? argv[4] : "";
    const std::string file = (mode == "whois" || mode == "text" || mode == "reset") ? readFile(argument.c_str()) : "";
    signal(SIGCHLD, SIG_IGN); // no zombies from the hostile peers' children
    if (mode == "ntp")
        serveNtp(argv[1], std::atoi(argv[2]), argument);
    if (mode == "dnsfail")
        serveDnsFailure(argv[1], std::atoi(argv[2]));
    if (mode == "dnsforge")
        serveDnsForgeries(argv[1], std::atoi(argv[2]), argument.c_str());
    const int listener = listenOn(argv[1], std::atoi(argv[2]));
    std::vector<int> stalled;
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        if (mode == "stall") {
            stalled.push_back(client); // never answered, never closed
            continue;
        }
        if (mode == "trickle" || mode == "reset" || mode == "slowlines") {
            // One client at a time, in a child, so the listener stays free.
            if (fork() == 0) {
                close(listener);
                serveHostile(client, mode, file);
                _exit(0);
            }
            close(client);
            continue;
        }
        if (mode == "whois")
            sendAll(client, "Query: " + readLine(client) + "\r\n" + file);
        else if (mode == "text")
            sendAll(client, file);
        else if (mode == "time")
            sendAll(client, currentTime(std::atoll(argument.c_str())));
        else if (mode == "timeshort")
            sendAll(client, currentTime().substr(0, std::strtoul(argument.c_str(), nullptr, 10)));
        else if (mode == "timesplit") {
            const std::string value = currentTime();
            sendAll(client, value.substr(0, 2));
            usleep(300000);
            sendAll(client, value.substr(2));
        } else if (mode == "timevalue")
            sendAll(client, timeValue(static_cast<uint32_t>(std::strtoul(argument.c_str(), nullptr, 10))));
        // Let the client finish what it sends, so closing never resets the answer away.
        shutdown(client, SHUT_WR);
        const timeval wait{1, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char rest[512];
        while (recv(client, rest, sizeof rest, 0) > 0) {
        }
        close(client);
    }
}
