// A real Prometheus server, started here on loopback with a data folder of its
// own, scrapes Vantry while it watches lab hosts; its query API then gives
// each host's vantry_host_up as the checks found it.
#include "httpget.h"
#include "lab.h"
#include "monitordriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// The series of an instant query, as label "host" to value.
QMap<QString, QString> queryByHost(quint16 port, const QString &query)
{
    const QByteArray path = "/api/v1/query?query=" + QUrl::toPercentEncoding(query);
    const auto answer = httpGet(port, "GET", path);
    const QJsonObject body = QJsonDocument::fromJson(answer.second).object();
    QMap<QString, QString> values;
    for (const QJsonValue &series :
         body.value(QStringLiteral("data")).toObject().value(QStringLiteral("result")).toArray()) {
        const QJsonObject entry = series.toObject();
        const QString host = entry.value(QStringLiteral("metric")).toObject().value(QStringLiteral("host")).toString();
        values.insert(host, entry.value(QStringLiteral("value")).toArray().at(1).toString());
    }
    return values;
}

} // namespace

class LabVantryPrometheusTest : public QObject {
    Q_OBJECT

private slots:
    void scrapedByPrometheus()
    {
        REQUIRE_LAB();
        const QString prometheus = QStandardPaths::findExecutable(QStringLiteral("prometheus"));
        if (prometheus.isEmpty())
            QSKIP("prometheus is not installed (./build.sh test installs it)");

        MonitorDriver driver;
        const auto host = [](const char *name, const char *description) {
            HostRecord record;
            record.name = QLatin1String(name);
            record.description = QLatin1String(description);
            record.timeout = 1;
            return record;
        };
        driver.storeHosts({host(lab::kServerName, "lab server"), host(lab::kSilentServer, "silent"),
                           host(lab::kUnknownName, "no such name")},
                          1);
        QVERIFY(driver.open());
        const quint16 vantryPort = freePort();
        MonitorSettings exporting = driver.frame().settings();
        exporting.metricsPort = vantryPort;
        driver.frame().applySettings(exporting);
        QVERIFY(driver.waitForStatus(0, Alive));
        QVERIFY(driver.waitForStatus(1, NoAnswer));
        QVERIFY(driver.waitForStatus(2, UnknownHost));

        QTemporaryDir folder;
        QFile config(folder.filePath(QStringLiteral("prometheus.yml")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\n"
                                    "scrape_configs:\n  - job_name: vantry\n    static_configs:\n"
                                    "      - targets: ['127.0.0.1:%1']\n")
                         .arg(vantryPort)
                         .toUtf8());
        config.close();
        const quint16 prometheusPort = freePort();
        QProcess server;
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(prometheus,
                     {QStringLiteral("--config.file=") + config.fileName(),
                      QStringLiteral("--storage.tsdb.path=") + folder.filePath(QStringLiteral("data")),
                      QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(prometheusPort),
                      QStringLiteral("--log.level=warn")});
        QVERIFY(server.waitForStarted());

        const QMap<QString, QString> expected{{QLatin1String(lab::kServerName), QStringLiteral("1")},
                                              {QLatin1String(lab::kSilentServer), QStringLiteral("0")},
                                              {QLatin1String(lab::kUnknownName), QStringLiteral("0")}};
        // Prometheus starts, scrapes once a second, and answers queries.
        QTRY_COMPARE_WITH_TIMEOUT(queryByHost(prometheusPort, QStringLiteral("vantry_host_up")), expected, 30000);
        QCOMPARE(queryByHost(prometheusPort, QStringLiteral("vantry_monitor_running")).size(), 1);
        QCOMPARE(queryByHost(prometheusPort, QStringLiteral("vantry_host_status{status=\"alive\"}")).keys(),
                 QStringList{QLatin1String(lab::kServerName)});
        // The scrape itself succeeded ("up" has no host label).
        QCOMPARE(queryByHost(prometheusPort, QStringLiteral("up{job=\"vantry\"}")).value(QString()),
                 QStringLiteral("1"));

        server.terminate();
        QVERIFY(server.waitForFinished(10000));
        QVERIFY(driver.close());
    }
};

ORVANE_LAB_TEST_MAIN(LabVantryPrometheusTest)
#include "lab_vantry_prometheus_test.moc"
