// Orvane as a screen reader meets it: every control that the keyboard reaches
// in the main window, on every page of the Options sheet and in its dialogs
// has a name and a control's role.
#include "accessibilitywalk.h"
#include "maindlg.h"
#include "optionssheet.h"
#include "pingpage.h"
#include "servicedialogs.h"
#include "whoisdialogs.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

class AccessibilityTest : public QObject {
    Q_OBJECT

    WindowDriver driver;

private slots:
    void init() { QVERIFY(driver.open()); }
    void cleanup() { QVERIFY(driver.close()); }

    void mainWindowOnEveryPage()
    {
        driver.window().show();
        for (int page = 0; page < PageCount; ++page) {
            driver.window().SelectPage(page);
            QVERIFY2(unheardControls(&driver.window()).isEmpty(),
                     qPrintable(unheardControls(&driver.window()).join(QStringLiteral("; "))));
        }
    }

    void optionsSheetOnEveryPage()
    {
        COptionsSheet sheet(driver.window().state().options, 0, &driver.window());
        sheet.show();
        for (int position = 0; position < COptionsSheet::PageCount; ++position) {
            sheet.tabs()->setCurrentIndex(position);
            QVERIFY2(unheardControls(&sheet).isEmpty(), qPrintable(unheardControls(&sheet).join(QStringLiteral("; "))));
        }
    }

    // A number field is heard as a spin button named after its label, with
    // its value and range, and keeps the field's own rules (no clamping).
    void numberFieldsAreSpinButtons()
    {
        COptionsSheet sheet(driver.window().state().options, 0, &driver.window());
        sheet.show();
        auto *page = static_cast<CPingPage *>(sheet.page(0));
        QAccessibleInterface *field =
            QAccessible::queryAccessibleInterface(page->controls().number("Packets to Send")->edit());
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::SpinBox);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Packets to Send"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("5"));
        QAccessibleValueInterface *value = field->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 5);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 50);
        page->controls()
            .number("Packets to Send")
            ->edit()
            ->setText(QStringLiteral("99")); // typed out of range: kept as typed
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("99"));
    }

    void optionsDialogs()
    {
        CAddServiceDlg service(&driver.window());
        service.show();
        QVERIFY2(unheardControls(&service).isEmpty(), qPrintable(unheardControls(&service).join(QStringLiteral("; "))));
        CAddWhoisDlg whois(&driver.window());
        whois.show();
        QVERIFY2(unheardControls(&whois).isEmpty(), qPrintable(unheardControls(&whois).join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
