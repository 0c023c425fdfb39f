// The real program, ended by the signals a session sends: it closes as on
// any close and saves its settings.

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <pthread.h>
#include <signal.h>

class TerminationTest : public QObject {
    Q_OBJECT

private slots:
    // With "at start", the signal is sent at once, before the program could
    // have built anything: started with it blocked, the program holds it
    // until it takes it, which must be early and must end it the normal way.
    void signalsCloseTheWindowAndSave_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("atStart");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGHUP at start") << int(SIGHUP) << true;
    }
    void signalsCloseTheWindowAndSave()
    {
        QFETCH(int, signal);
        QFETCH(bool, atStart);
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("Quorvel/Orvane.conf"));
        {
            QSettings stored(file, QSettings::IniFormat);
            stored.setValue(QStringLiteral("Options/Packets to Send"), 17);
            stored.setValue(QStringLiteral("Window/Selected Tab"), 3);
        }
        sigset_t blocked, before;
        sigemptyset(&blocked);
        if (atStart)
            sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &before);
        QProcess orvane;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        orvane.setProcessEnvironment(environment);
        orvane.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvane"), {});
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        QVERIFY(orvane.waitForStarted());
        if (!atStart) {
            QTest::qWait(1500); // up and idle
            QCOMPARE(orvane.state(), QProcess::Running);
        }
        ::kill(static_cast<pid_t>(orvane.processId()), signal);
        QVERIFY(orvane.waitForFinished(10000));
        QCOMPARE(orvane.exitStatus(), QProcess::NormalExit);
        QCOMPARE(orvane.exitCode(), 0);
        const QSettings saved(file, QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("Options/Packets to Send")).toInt(), 17);
        QCOMPARE(saved.value(QStringLiteral("Window/Selected Tab")).toInt(), 3);
        QVERIFY(saved.contains(QStringLiteral("Window/Left Position"))); // written at the close
    }
};

QTEST_GUILESS_MAIN(TerminationTest)
#include "termination_test.moc"
