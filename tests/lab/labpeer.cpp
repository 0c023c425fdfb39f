// Small TCP servers for the lab whose answers the tests choose.
//
//   labpeer ADDRESS PORT whois FILE     reads the query line, answers
//                                       "Query: <query>\r\n" then FILE, closes
//   labpeer ADDRESS PORT text FILE      sends FILE at once, closes (daytime)
//   labpeer ADDRESS PORT time OFFSET    sends the RFC 868 time, offset by
//                                       OFFSET seconds, closes
//   labpeer ADDRESS PORT timevalue N    sends the 32-bit value N, closes
//   labpeer ADDRESS PORT stall          accepts and then never answers
//
// Serves one connection after another until killed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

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

int listenOn(const char *address, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    local.sin_addr.s_addr = inet_addr(address);
    if (bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 || listen(fd, 16) != 0) {
        std::perror("labpeer");
        std::exit(1);
    }
    return fd;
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
    const std::string file = (mode == "whois" || mode == "text") ? readFile(argument.c_str()) : "";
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
        if (mode == "whois")
            sendAll(client, "Query: " + readLine(client) + "\r\n" + file);
        else if (mode == "text")
            sendAll(client, file);
        else if (mode == "time")
            sendAll(client,
                    timeValue(static_cast<uint32_t>(std::time(nullptr) + 2208988800LL + std::atoll(argument.c_str()))));
        else if (mode == "timevalue")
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
