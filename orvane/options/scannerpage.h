#pragma once

#include "declaredcontrols.h"
#include "optionspage.h"

#include <QList>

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

    const DeclaredControls &controls() const { return controls_; }
    QLineEdit *tcpPorts() const { return tcpPorts_; }

private:
    void applyEnableRule();
    void useDefault();

    OptionValues &values_;
    DeclaredControls controls_;
    QLabel *tcpPortsLabel_;
    QLineEdit *tcpPorts_;
    QList<uint16_t> portsBackup_;
};
