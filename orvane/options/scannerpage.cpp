#include "scannerpage.h"

#include "messages.h"
#include "optionslayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CScannerPage::CScannerPage(OptionValues &values, QWidget *parent)
    : COptionsPage(parent), values_(values), controls_(values, ScannerPosition),
      tcpPortsLabel_(new QLabel(QStringLiteral("&Ports:"))), tcpPorts_(new QLineEdit)
{
    // The ports tried when no echo answers, under the box that turns them on.
    QGridLayout *grid = controls_.grid(option("Try TCP Ports").group);
    const int row = grid->rowCount();
    grid->addWidget(tcpPortsLabel_, row, 0);
    grid->addWidget(tcpPorts_, row, 1, 1, 2);
    tcpPortsLabel_->setBuddy(tcpPorts_);
    tcpPorts_->setAccessibleName(QStringLiteral("TCP ports"));
    tcpPorts_->setToolTip(QStringLiteral("Port numbers separated by commas, at most %1").arg(kMaxScanPorts));

    QPushButton *useDefault = layOutPage(this, controls_.groups());
    connect(useDefault, &QPushButton::clicked, this, &CScannerPage::useDefault);
}

void CScannerPage::OnInitDialog()
{
    tcpPorts_->setText(scanPortsText(values_.scanner.tcpPorts));
    portsBackup_ = values_.scanner.tcpPorts;
    controls_.initialise(this);
    connect(tcpPorts_, &QLineEdit::textEdited, this, &COptionsPage::modified);
    for (const char *key : {"Enabled", "Try TCP Ports"})
        connect(controls_.check(key), &QCheckBox::clicked, this, &CScannerPage::applyEnableRule);
    applyEnableRule();
}

void CScannerPage::applyEnableRule()
{
    const bool portsUsed = controls_.shown("Enabled") && controls_.shown("Try TCP Ports");
    tcpPortsLabel_->setEnabled(portsUsed);
    tcpPorts_->setEnabled(portsUsed);
    emit modified();
}

bool CScannerPage::ExchangeData()
{
    if (!controls_.save())
        return false;
    const auto ports = parseScanPorts(tcpPorts_->text());
    if (!ports) {
        showMessage(window(),
                    QStringLiteral("Please enter up to %1 port numbers between 1 and 65535, separated by commas.")
                        .arg(kMaxScanPorts));
        tcpPorts_->setFocus();
        tcpPorts_->selectAll();
        return false;
    }
    values_.scanner.tcpPorts = *ports;
    return true;
}

void CScannerPage::OnApply()
{
    controls_.apply();
    portsBackup_ = values_.scanner.tcpPorts;
}

void CScannerPage::OnCancel()
{
    controls_.restore();
    values_.scanner.tcpPorts = portsBackup_;
}

void CScannerPage::useDefault()
{
    tcpPorts_->setText(scanPortsText(defaultScanPorts()));
    controls_.useDefault();
    applyEnableRule();
}
