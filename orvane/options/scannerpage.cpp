#include "scannerpage.h"

#include "messages.h"
#include "optionslayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CScannerPage::CScannerPage(OptionValues &values, QWidget *parent)
    : COptionsPage(parent), values_(values), ascending_(new QCheckBox(QStringLiteral("&Ascending"))),
      enabled_(new QCheckBox(QStringLiteral("&Enabled"))),
      tcpFallback_(new QCheckBox(QStringLiteral("When no echo, try T&CP ports"))),
      tcpPortsLabel_(new QLabel(QStringLiteral("&Ports:"))), tcpPorts_(new QLineEdit)
{
    auto *scan = new QGroupBox(QStringLiteral("Scan"));
    (new QVBoxLayout(scan))->addWidget(ascending_);

    auto *status = new QGroupBox(QStringLiteral("Status Check"));
    auto *grid = new QGridLayout(status);
    grid->addWidget(enabled_, 0, 0, 1, 3);
    QLabel *timeoutLabel = nullptr, *secLabel = nullptr, *retriesLabel = nullptr;
    const OptionDeclaration &timeoutOption = option(OptionId::ScannerTimeout);
    const OptionDeclaration &retriesOption = option(OptionId::Retries);
    const OptionDeclaration &parallelOption = option(OptionId::ScannerParallel);
    NumberField *timeout =
        addNumberRow(grid, QStringLiteral("&Timeout:"), timeoutOption, "sec", &timeoutLabel, &secLabel);
    NumberField *retries = addNumberRow(grid, QStringLiteral("&Retries:"), retriesOption, nullptr, &retriesLabel);
    QLabel *parallelLabel = nullptr;
    NumberField *parallel =
        addNumberRow(grid, QStringLiteral("Addresses at &once:"), parallelOption, nullptr, &parallelLabel);
    // Hosts that drop echoes still accept or refuse connections.
    const int row = grid->rowCount();
    grid->addWidget(tcpFallback_, row, 0, 1, 3);
    grid->addWidget(tcpPortsLabel_, row + 1, 0);
    grid->addWidget(tcpPorts_, row + 1, 1, 1, 2);
    tcpPortsLabel_->setBuddy(tcpPorts_);
    tcpPorts_->setAccessibleName(QStringLiteral("TCP ports"));
    tcpPorts_->setToolTip(QStringLiteral("Port numbers separated by commas, at most %1").arg(kMaxScanPorts));
    numbers_.emplace_back(values, timeoutOption, timeout);
    numbers_.emplace_back(values, retriesOption, retries);
    numbers_.emplace_back(values, parallelOption, parallel);
    statusCheckControls_ = {timeoutLabel,     timeout->edit(),    timeout->upDown(), secLabel,
                            retriesLabel,     retries->edit(),    retries->upDown(), parallelLabel,
                            parallel->edit(), parallel->upDown(), tcpFallback_};

    QPushButton *useDefault = layOutPage(this, {scan, status});
    connect(useDefault, &QPushButton::clicked, this, &CScannerPage::useDefault);
}

void CScannerPage::OnInitDialog()
{
    ascending_->setChecked(option(OptionId::Ascending).get(values_));
    enabled_->setChecked(option(OptionId::StatusCheck).get(values_));
    tcpFallback_->setChecked(option(OptionId::TcpFallback).get(values_));
    tcpPorts_->setText(scanPortsText(values_.scanner.tcpPorts));
    portsBackup_ = values_.scanner.tcpPorts;
    numbers_.initialise(this);
    connect(ascending_, &QCheckBox::clicked, this, &COptionsPage::modified);
    connect(tcpFallback_, &QCheckBox::clicked, this, &CScannerPage::applyEnableRule);
    connect(tcpPorts_, &QLineEdit::textEdited, this, &COptionsPage::modified);
    connect(enabled_, &QCheckBox::clicked, this, &CScannerPage::applyEnableRule);
    applyEnableRule();
}

void CScannerPage::applyEnableRule()
{
    for (QWidget *control : statusCheckControls_)
        control->setEnabled(enabled_->isChecked());
    const bool portsUsed = enabled_->isChecked() && tcpFallback_->isChecked();
    tcpPortsLabel_->setEnabled(portsUsed);
    tcpPorts_->setEnabled(portsUsed);
    emit modified();
}

bool CScannerPage::ExchangeData()
{
    if (!numbers_.save())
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
    option(OptionId::Ascending).set(values_, ascending_->isChecked());
    option(OptionId::StatusCheck).set(values_, enabled_->isChecked());
    option(OptionId::TcpFallback).set(values_, tcpFallback_->isChecked());
    numbers_.takeBackups();
    portsBackup_ = values_.scanner.tcpPorts;
}

void CScannerPage::OnCancel()
{
    numbers_.restore();
    values_.scanner.tcpPorts = portsBackup_;
}

void CScannerPage::useDefault()
{
    ascending_->setChecked(option(OptionId::Ascending).useDefault);
    enabled_->setChecked(option(OptionId::StatusCheck).useDefault);
    tcpFallback_->setChecked(option(OptionId::TcpFallback).useDefault);
    tcpPorts_->setText(scanPortsText(defaultScanPorts()));
    numbers_.reset();
    applyEnableRule();
}
