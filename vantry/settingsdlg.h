#pragma once

#include "monitoroptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Vantry - Settings": when the alarm sounds, desktop notifications, and the
// metrics endpoint. OK keeps what is shown in settings.
class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSettingsDlg(const MonitorSettings &settings, QWidget *parent = nullptr);

    MonitorSettings settings() const;

    QComboBox *alarm() const { return alarm_; }
    QCheckBox *notifications() const { return notifications_; }
    QCheckBox *exportMetrics() const { return exportMetrics_; }
    QSpinBox *port() const { return port_; }
    QLineEdit *address() const { return address_; }
    // The check rule's fields, in the order of checkRuleValues().
    const QList<QSpinBox *> &ruleFields() const { return ruleFields_; }

private:
    QComboBox *alarm_;
    QCheckBox *notifications_;
    QCheckBox *exportMetrics_;
    QSpinBox *port_;
    QLineEdit *address_;
    QList<QSpinBox *> ruleFields_;
};
