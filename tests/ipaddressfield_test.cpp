// The Scanner's address field, typed into as a user would.

#include "ipaddressfield.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

class IpAddressFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<IpAddressField> field;

    QLineEdit *byte(int index) { return field->byteField(index); }
    QString focusedByte()
    {
        for (int i = 0; i < 4; ++i)
            if (byte(i)->hasFocus())
                return QString::number(i);
        return QStringLiteral("none");
    }
    // Each key to whichever part of the field has the focus, as a user types.
    void type(const QString &keys)
    {
        for (const QChar key : keys) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, key.toLatin1());
        }
    }

private slots:
    void init()
    {
        field = std::make_unique<IpAddressField>();
        field->show();
        QVERIFY(QTest::qWaitForWindowExposed(field.get()));
        field->activateWindow();
        field->setFocus();
        QTRY_VERIFY(byte(0)->hasFocus());
    }
    void cleanup() { field.reset(); }

    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("altered"); // the field holds other than what was typed
        QTest::newRow("three digits move on") << "198018003002"
                                              << "198.18.3.2" << false;
        QTest::newRow("dots move on") << "10.1.2.3"
                                      << "10.1.2.3" << false;
        QTest::newRow("letters are ignored") << "1x0.y1.2.3"
                                             << "10.1.2.3" << true;
        QTest::newRow("over 255 becomes 255") << "300.1.2.3"
                                              << "255.1.2.3" << true;
        QTest::newRow("blank bytes read 0") << "10..."
                                            << "10.0.0.0" << false;
        QTest::newRow("a dot on an empty byte stays") << ".10.1.2.3"
                                                      << "10.1.2.3" << false;
        QTest::newRow("an IPv6 address") << "2001:2:0:3::10"
                                         << "2001:2:0:3::10" << false;
        QTest::newRow("an IPv6 range from a hex letter") << "fd00::1-fd00::ff"
                                                         << "fd00::1-fd00::ff" << false;
        QTest::newRow("an IPv6 block") << "2001:2::/120"
                                       << "2001:2::/120" << false;
        QTest::newRow("a name") << "srv.lab.test"
                                << "ab.test" << true;
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        type(keys);
        QCOMPARE(field->text(), text);
        QTEST(field->altered(), "altered");
        field->setText(QStringLiteral("10.0.0.1"));
        QVERIFY(!field->altered());
    }

    void backspaceAtTheStartGoesBack()
    {
        QTest::keyClicks(byte(0), QStringLiteral("192"));
        QCOMPARE(focusedByte(), QStringLiteral("1"));
        QTest::keyClick(byte(1), Qt::Key_Backspace);
        QCOMPARE(focusedByte(), QStringLiteral("0"));
        QTest::keyClick(byte(0), Qt::Key_Backspace);
        QCOMPARE(byte(0)->text(), QStringLiteral("19"));
    }

    void pasteFillsAllFour()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral(" 198.18.3.250 "));
        QTest::keyClick(byte(0), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("198.18.3.250"));
        // Something else on the clipboard leaves the field as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("not.an.address.x"));
        QTest::keyClick(byte(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("198.18.3.250"));
        // An IPv6 paste takes the one line.
        QGuiApplication::clipboard()->setText(QStringLiteral(" 2001:2:0:3::2 "));
        QTest::keyClick(byte(1), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(field->showsIpv6());
        QCOMPARE(field->text(), QStringLiteral("2001:2:0:3::2"));
    }

    // Emptying the IPv6 line brings the four bytes back, the focus with them.
    void emptiedIpv6LineTurnsBackIntoBytes()
    {
        type(QStringLiteral("2001:"));
        QVERIFY(field->showsIpv6());
        QVERIFY(field->ipv6Field()->hasFocus());
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(field->ipv6Field(), Qt::Key_Backspace);
        QVERIFY(!field->showsIpv6());
        QVERIFY(byte(0)->hasFocus());
        type(QStringLiteral("10.1.2.3"));
        QCOMPARE(field->text(), QStringLiteral("10.1.2.3"));
    }

    void setAndClear()
    {
        QVERIFY(field->text().isEmpty());
        field->setText(QStringLiteral("10.0.0.255"));
        QCOMPARE(field->text(), QStringLiteral("10.0.0.255"));
        field->setText(QStringLiteral("10.0.0.256"));
        QVERIFY(field->text().isEmpty());
        field->setText(QStringLiteral("2001:2::1-2001:2::9"));
        QVERIFY(field->showsIpv6());
        QCOMPARE(field->text(), QStringLiteral("2001:2::1-2001:2::9"));
        field->setText(QStringLiteral("1.2.3.4"));
        QVERIFY(!field->showsIpv6());
        QCOMPARE(field->text(), QStringLiteral("1.2.3.4"));
        field->clear();
        QVERIFY(field->text().isEmpty());
        QCOMPARE(byte(2)->accessibleName(), QStringLiteral("Address byte 3"));
        QCOMPARE(field->ipv6Field()->accessibleName(), QStringLiteral("IPv6 address or range"));
    }
};

QTEST_MAIN(IpAddressFieldTest)
#include "ipaddressfield_test.moc"
