// The window's first start (nothing stored) on screens of several sizes:
// ctest runs this once per screen (offscreen-WxH.json).

#include "maindlg.h"
#include "windowdriver.h"

#include <QScreen>
#include <QtTest>

class FirstStartTest : public QObject {
    Q_OBJECT

private slots:
    // Grown first, then placed: wholly inside the work area and centred in it.
    void placedAfterItGrew()
    {
        WindowDriver driver;
        QVERIFY(driver.open());
        CMainDlg &window = driver.window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect area = window.screen()->availableGeometry();
        QVERIFY2(area.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
        // Centred as the desktop places it: the frame's own margins aside.
        const QPoint off = window.frameGeometry().center() - area.center();
        const int margin = window.frameGeometry().width() - window.geometry().width();
        QVERIFY2(std::abs(off.x()) <= margin && std::abs(off.y()) <= margin,
                 qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        QVERIFY(driver.close());
    }
};

QTEST_MAIN(FirstStartTest)
#include "first_start_test.moc"
