// The address type of both families: text forms in and out, socket addresses.
#include "ipaddress.h"

#include <QtTest>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

class IpAddressTest : public QObject {
    Q_OBJECT

private slots:
    void textForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed"); // empty: not an address
        QTest::addColumn<int>("family");
        const int v4 = int(IpAddress::Family::V4), v6 = int(IpAddress::Family::V6), none = 0;
        QTest::newRow("dotted") << "198.18.3.2"
                                << "198.18.3.2" << v4;
        QTest::newRow("broadcast") << "255.255.255.255"
                                   << "255.255.255.255" << v4;
        QTest::newRow("dotted, out of range") << "198.18.3.256"
                                              << "" << none;
        QTest::newRow("dotted with a zone") << "198.18.3.2%lo"
                                            << "" << none;
        QTest::newRow("loopback") << "::1"
                                  << "::1" << v6;
        QTest::newRow("unspecified") << "::"
                                     << "::" << v6;
        QTest::newRow("upper case, leading zeros") << "2001:0002:0000:0003:0000:0000:0000:0002"
                                                   << "2001:2:0:3::2" << v6;
        QTest::newRow("longest run compressed") << "2001:db8:0:0:1:0:0:0"
                                                << "2001:db8:0:0:1::" << v6;
        QTest::newRow("first of equal runs") << "2001:db8:0:0:1:0:0:1"
                                             << "2001:db8::1:0:0:1" << v6;
        QTest::newRow("a single zero stays") << "2001:db8:0:1:1:1:1:1"
                                             << "2001:db8:0:1:1:1:1:1" << v6;
        QTest::newRow("in brackets") << "[2001:2::1]"
                                     << "2001:2::1" << v6;
        QTest::newRow("IPv4-mapped") << "::ffff:198.18.3.2"
                                     << "::ffff:198.18.3.2" << v6;
        QTest::newRow("scoped by name") << "fe80::1%lo"
                                        << "fe80::1%lo" << v6;
        QTest::newRow("scoped by number") << QString("fe80::1%%1").arg(if_nametoindex("lo")) << "fe80::1%lo" << v6;
        QTest::newRow("unknown zone") << "fe80::1%nosuchif0"
                                      << "" << none;
        QTest::newRow("empty zone") << "fe80::1%"
                                    << "" << none;
        QTest::newRow("two runs") << "2001::2::1"
                                  << "" << none;
        QTest::newRow("name") << "srv.lab.test"
                              << "" << none;
        QTest::newRow("empty") << ""
                               << "" << none;
        QTest::newRow("half a bracket") << "[::1"
                                        << "" << none;
    }
    void textForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QFETCH(int, family);
        const std::optional<IpAddress> address = IpAddress::parse(text);
        QCOMPARE(address.has_value(), !printed.isEmpty());
        if (!address)
            return;
        QCOMPARE(int(address->family()), family);
        QCOMPARE(address->toString(), printed);
        QCOMPARE(IpAddress::parse(printed), address); // round trip

        sockaddr_storage storage{};
        const socklen_t size = address->toSockaddr(storage, 4321);
        QCOMPARE(size, socklen_t(address->isV4() ? sizeof(sockaddr_in) : sizeof(sockaddr_in6)));
        QCOMPARE(ntohs(reinterpret_cast<sockaddr_in *>(&storage)->sin_port), uint16_t(4321));
        QCOMPARE(IpAddress::fromSockaddr(reinterpret_cast<const sockaddr *>(&storage), size), address);
    }

    void ipv4KeepsNetworkOrder()
    {
        const IpAddress address = IpAddress::fromIPv4(inet_addr("198.18.3.2"));
        QCOMPARE(address.toIPv4(), inet_addr("198.18.3.2"));
        QCOMPARE(address.toString(), QStringLiteral("198.18.3.2"));
        QCOMPARE(IpAddress::parse(QStringLiteral("::1"))->toIPv4(), IPAddr(0));
    }

    void comparesAndHashes()
    {
        const auto a = *IpAddress::parse(QStringLiteral("198.18.3.2"));
        const auto mapped = *IpAddress::parse(QStringLiteral("::ffff:198.18.3.2"));
        const auto scoped = *IpAddress::parse(QStringLiteral("fe80::1%lo"));
        const auto unscoped = *IpAddress::parse(QStringLiteral("fe80::1"));
        QVERIFY(a != mapped); // different families stay different
        QVERIFY(scoped != unscoped);
        QVERIFY(a < mapped);
        QSet<IpAddress> set{a, mapped, scoped, unscoped, *IpAddress::parse(QStringLiteral("198.18.3.2"))};
        QCOMPARE(set.size(), 4);
        QVERIFY(IpAddress().isNull());
        QCOMPARE(IpAddress().toString(), QString());
        sockaddr_storage storage{};
        QCOMPARE(IpAddress().toSockaddr(storage), socklen_t(0));
    }
};

QTEST_APPLESS_MAIN(IpAddressTest)
#include "ipaddress_test.moc"
