#pragma once

#include "editednumber.h"
#include "optionspage.h"
#include "tooloptions.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;

// "Scanner": sweep direction, and the status check with its timeout, retries,
// addresses at once and the TCP ports tried when no echo answers.
class CScannerPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CScannerPage(OptionValues &values, QWidget *parent = nullptr);

    void OnInitDialog() override;
    bool ExchangeData() override;
    void OnApply() override;
    void OnCancel() override;

    QCheckBox *ascending() const { return ascending_; }
    QCheckBox *enabled() const { return enabled_; }
    NumberField *timeout() const { return numbers_[0].field(); }
    NumberField *retries() const { return numbers_[1].field(); }
    NumberField *parallel() const { return numbers_[2].field(); }
    QCheckBox *tcpFallback() const { return tcpFallback_; }
    QLineEdit *tcpPorts() const { return tcpPorts_; }
    // The controls that follow "Enabled".
    const QList<QWidget *> &statusCheckControls() const { return statusCheckControls_; }

private:
    void applyEnableRule();
    void useDefault();

    OptionValues &values_;
    QCheckBox *ascending_;
    QCheckBox *enabled_;
    QCheckBox *tcpFallback_;
    QLabel *tcpPortsLabel_;
    QLineEdit *tcpPorts_;
    QList<uint16_t> portsBackup_;
    EditedNumbers numbers_; // timeout, retries, addresses at once
    QList<QWidget *> statusCheckControls_;
};
