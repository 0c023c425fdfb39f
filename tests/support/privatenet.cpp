#include "privatenet.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool ready = false;

bool writeFile(const std::string &path, const std::string &text)
{
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const bool written = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && written;
}

// Lays a private copy over a system file for this mount namespace only.
bool overlay(const std::string &target, const std::string &text)
{
    char path[] = "/tmp/orvane-test-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return false;
    close(fd);
    const bool done = writeFile(path, text) && mount(path, target.c_str(), nullptr, MS_BIND, nullptr) == 0;
    unlink(path);
    return done;
}

bool run(const char *command)
{
    return std::system(command) == 0;
}

} // namespace

bool enterPrivateNetwork()
{
    if (geteuid() != 0)
        return false;
    if (unshare(CLONE_NEWNET | CLONE_NEWNS | CLONE_NEWUTS) != 0)
        return false;
    if (sethostname(kTestHostName, std::strlen(kTestHostName)) != 0)
        return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    // Whatever goes out of silent0 lands on silent1, which owns no address and
    // never answers; without ARP (or, for IPv6, neighbour discovery) nothing
    // even waits for a neighbour.
    ready = run("ip link set lo up")
        && run("ip link add silent0 address 02:00:5e:10:00:01 type veth peer name silent1 address 02:00:5e:10:00:02")
        && run("ip link set silent0 arp off up") && run("ip link set silent1 up")
        && run("ip route add 198.18.99.0/24 dev silent0") && run("ip route add unreachable 198.18.98.0/24")
        && run("ip -6 addr add 2001:2:97::1/64 dev silent0 nodad") && run("ip -6 route add 2001:2:99::/64 dev silent0")
        && run("ip -6 route add unreachable 2001:2:98::/64") && overlay("/etc/nsswitch.conf", "hosts: files dns\n")
        && overlay("/etc/hosts",
                   "127.0.0.1 localhost\n"
                   "127.0.0.1 loopback.orvane.test loopalias\n"
                   "127.0.1.1 orvanetest.localdomain orvanetest\n"
                   "127.0.1.2 orvanetest.localdomain orvanetest\n")
        && overlay("/etc/resolv.conf", "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n");
    allowDatagramPing(true);
    return ready;
}

bool privateNetworkReady()
{
    return ready;
}

void allowDatagramPing(bool allowed)
{
    writeFile("/proc/sys/net/ipv4/ping_group_range", allowed ? "0 2147483647" : "1 0");
}

FullFolder::FullFolder(const QString &folder, const QList<QPair<QString, QByteArray>> &files) : folder_(folder)
{
    QDir().mkpath(folder);
    if (!privateNetworkReady()
        || mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,nr_inodes=64") != 0)
        return;
    for (const auto &[name, contents] : files) {
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return;
    }
    // Take what room is left, block by block.
    QFile filler(folder + QStringLiteral("/.filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
    ready_ = true;
}

FullFolder::~FullFolder()
{
    umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}
