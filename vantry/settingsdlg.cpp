#include "settingsdlg.h"

#include "labelname.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

CSettingsDlg::CSettingsDlg(const MonitorSettings &settings, QWidget *parent)
    : QDialog(parent), alarm_(new QComboBox),
      notifications_(new QCheckBox(QStringLiteral("Show desktop &notifications"))),
      exportMetrics_(new QCheckBox(QStringLiteral("&Export metrics on port:"))), port_(new QSpinBox),
      address_(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Vantry - Settings"));
    alarm_->addItems({QStringLiteral("Every failed check"), QStringLiteral("Only when a host stops answering"),
                      QStringLiteral("Never")});
    alarm_->setCurrentIndex(settings.alarmMode);
    notifications_->setChecked(settings.notifications);
    port_->setRange(MonitorSettings::kMinMetricsPort, MonitorSettings::kMaxMetricsPort);
    port_->setValue(settings.metricsPort ? settings.metricsPort : MonitorSettings::kDefaultMetricsPort);
    exportMetrics_->setChecked(settings.metricsPort != 0);
    address_->setText(settings.metricsAddress);
    address_->setMaxLength(255);

    auto *form = new QFormLayout;
    auto *alarmLabel = new QLabel(QStringLiteral("&Alarm sound:"));
    alarmLabel->setBuddy(alarm_);
    form->addRow(alarmLabel, alarm_);
    form->addRow(notifications_);
    form->addRow(exportMetrics_, port_);
    auto *addressLabel = new QLabel(QStringLiteral("&Listen address:"));
    addressLabel->setBuddy(address_);
    form->addRow(addressLabel, address_);
    // Boxes and fields take no name from a buddy label: say them.
    alarm_->setAccessibleName(labelAsName(alarmLabel->text()));
    port_->setAccessibleName(labelAsName(exportMetrics_->text()));
    address_->setAccessibleName(labelAsName(addressLabel->text()));
    const auto followSwitch = [this] {
        port_->setEnabled(exportMetrics_->isChecked());
        address_->setEnabled(exportMetrics_->isChecked());
    };
    connect(exportMetrics_, &QCheckBox::toggled, this, followSwitch);
    followSwitch();

    // How checks measure and when a change is said, a field per value of the rule.
    auto *checks = new QGroupBox(QStringLiteral("Checks"));
    auto *checksForm = new QFormLayout(checks);
    for (const CheckRuleValue &value : checkRuleValues()) {
        auto *field = new QSpinBox;
        field->setRange(value.minimum, value.maximum);
        field->setSuffix(QLatin1String(value.unit));
        field->setValue(settings.rule.*value.value);
        if (value.value == &CheckRule::echoesPerCheck)
            field->setSpecialValueText(QStringLiteral("One, until an answer"));
        auto *label = new QLabel(QLatin1String(value.label));
        label->setBuddy(field);
        field->setAccessibleName(labelAsName(label->text()));
        checksForm->addRow(label, field);
        ruleFields_ << field;
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(checks);
    layout->addWidget(buttons);
}

MonitorSettings CSettingsDlg::settings() const
{
    MonitorSettings chosen;
    chosen.alarmMode = alarm_->currentIndex();
    chosen.notifications = notifications_->isChecked();
    chosen.metricsPort = exportMetrics_->isChecked() ? port_->value() : 0;
    const QString address = address_->text().trimmed();
    chosen.metricsAddress = address.isEmpty() ? MonitorSettings().metricsAddress : address;
    for (int i = 0; i < ruleFields_.size(); ++i)
        chosen.rule.*checkRuleValues()[size_t(i)].value = ruleFields_[i]->value();
    return chosen;
}
