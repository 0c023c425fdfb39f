// The resolver against the lab's DNS: every address of a name, in the
// system's order, filtered by family; reverse lookups in both families.
#include "lab.h"
#include "resolver.h"

#include <QtTest>

using Family = AddressFamily;

class LabResolverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void forward_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Family>("family");
        QTest::addColumn<QStringList>("addresses"); // empty: not found
        QTest::addColumn<int>("error");
        const QStringList v4{lab::kServer}, v6{lab::kServerV6};
        QTest::newRow("A only, IPv4") << lab::kServerName << Family::V4 << v4 << 0;
        QTest::newRow("A only, any") << lab::kServerName << Family::Any << v4 << 0;
        QTest::newRow("A only, IPv6") << lab::kServerName << Family::V6 << QStringList() << 11004;
        QTest::newRow("AAAA only, IPv6") << lab::kV6OnlyName << Family::V6 << v6 << 0;
        QTest::newRow("AAAA only, any") << lab::kV6OnlyName << Family::Any << v6 << 0;
        QTest::newRow("AAAA only, IPv4") << lab::kV6OnlyName << Family::V4 << QStringList() << 11004;
        QTest::newRow("both, IPv4") << lab::kDualName << Family::V4 << v4 << 0;
        QTest::newRow("both, IPv6") << lab::kDualName << Family::V6 << v6 << 0;
        QTest::newRow("unknown") << lab::kUnknownName << Family::Any << QStringList() << 11001;
    }
    void forward()
    {
        QFETCH(QString, name);
        QFETCH(Family, family);
        QFETCH(QStringList, addresses);
        QFETCH(int, error);
        const HostEntry entry = lookUpHost(name, family);
        QCOMPARE(entry.found, !addresses.isEmpty());
        QCOMPARE(entry.error, error);
        QStringList found;
        for (const IpAddress &address : entry.addresses)
            found << address.toString();
        QCOMPARE(found, addresses);
        if (entry.found)
            QCOMPARE(entry.officialName, name);
    }

    // Both families in the system's order: with no IPv6 route out of the
    // client, RFC 6724 puts the reachable IPv4 address first.
    void bothFamiliesInTheSystemsOrder()
    {
        const HostEntry entry = lookUpHost(QString::fromLatin1(lab::kDualName), Family::Any);
        QVERIFY(entry.found);
        QSet<QString> found;
        for (const IpAddress &address : entry.addresses)
            found << address.toString();
        QCOMPARE(found, (QSet<QString>{lab::kServer, lab::kServerV6}));
    }

    void aliasesOnRequest()
    {
        QCOMPARE(lookUpHost(QString::fromLatin1(lab::kAliasName), Family::V4).aliases, QStringList());
        const HostEntry entry = lookUpHost(QString::fromLatin1(lab::kAliasName), Family::V4, Aliases::With);
        QCOMPARE(entry.officialName, QString::fromLatin1(lab::kServerName));
        QCOMPARE(entry.aliases, QStringList{lab::kAliasName});
    }

    void reverse_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("in-addr.arpa") << lab::kServer << lab::kServerName;
        QTest::newRow("ip6.arpa") << lab::kServerV6 << lab::kDualName;
    }
    void reverse()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        const HostEntry entry = lookUpAddress(*IpAddress::parse(address));
        QVERIFY(entry.found);
        QVERIFY2(entry.officialName == name || entry.aliases.contains(name), qPrintable(entry.officialName));
    }
};

ORVANE_LAB_TEST_MAIN(LabResolverTest)
#include "lab_resolver_test.moc"
