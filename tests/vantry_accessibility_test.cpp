// Vantry as a screen reader meets it: every control the keyboard reaches in
// the Details window (both tabs), the host dialogs and the Settings dialog has a name and a control's role.
#include "accessibilitywalk.h"
#include "detailsdlg.h"
#include "hostdialog.h"
#include "monitordriver.h"
#include "settingsdlg.h"

#include <QTabWidget>
#include <QtTest>

class VantryAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void detailsWindow()
    {
        MonitorDriver driver;
        HostRecord host;
        host.name = QStringLiteral("srv.lab.test");
        driver.storeHosts({host}, 0);
        QVERIFY(driver.open());
        CDetailsDlg details(driver.frame().monitor(), driver.frame().tray(), driver.frame().history());
        details.show();
        for (const int tab : {0, 1}) { // the list, then the History tab
            details.tabs()->setCurrentIndex(tab);
            QVERIFY2(unheardControls(&details).isEmpty(),
                     qPrintable(unheardControls(&details).join(QStringLiteral("; "))));
        }
    }

    void hostDialogs()
    {
        CAddHostDlg add({QStringLiteral("router.lab.test")});
        add.show();
        QVERIFY2(unheardControls(&add).isEmpty(), qPrintable(unheardControls(&add).join(QStringLiteral("; "))));
        HostRecord host;
        host.name = QStringLiteral("srv.lab.test");
        CEditHostDlg edit(host, {QStringLiteral("router.lab.test")});
        edit.show();
        QVERIFY2(unheardControls(&edit).isEmpty(), qPrintable(unheardControls(&edit).join(QStringLiteral("; "))));
    }

    void settingsDialog()
    {
        MonitorSettings exporting;
        exporting.metricsPort = MonitorSettings::kDefaultMetricsPort; // every field enabled
        CSettingsDlg settings(exporting);
        settings.show();
        QVERIFY2(unheardControls(&settings).isEmpty(),
                 qPrintable(unheardControls(&settings).join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(VantryAccessibilityTest)
#include "vantry_accessibility_test.moc"
