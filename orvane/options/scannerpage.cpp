#include "scannerpage.h"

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
      enabled_(new QCheckBox(QStringLiteral("&Enabled")))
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
    numbers_.emplace_back(values, timeoutOption, timeout);
    numbers_.emplace_back(values, retriesOption, retries);
    numbers_.emplace_back(values, parallelOption, parallel);
    statusCheckControls_ = {timeoutLabel,     timeout->edit(),   timeout->upDown(), secLabel,
                            retriesLabel,     retries->edit(),   retries->upDown(), parallelLabel,
                            parallel->edit(), parallel->upDown()};

    QPushButton *useDefault = layOutPage(this, {scan, status});
    connect(useDefault, &QPushButton::clicked, this, &CScannerPage::useDefault);
}

void CScannerPage::OnInitDialog()
{
    ascending_->setChecked(option(OptionId::Ascending).get(values_));
    enabled_->setChecked(option(OptionId::StatusCheck).get(values_));
    numbers_.initialise(this);
    connect(ascending_, &QCheckBox::clicked, this, &COptionsPage::modified);
    connect(enabled_, &QCheckBox::clicked, this, &CScannerPage::applyEnableRule);
    applyEnableRule();
}

void CScannerPage::applyEnableRule()
{
    for (QWidget *control : statusCheckControls_)
        control->setEnabled(enabled_->isChecked());
    emit modified();
}

bool CScannerPage::ExchangeData()
{
    return numbers_.save();
}

void CScannerPage::OnApply()
{
    option(OptionId::Ascending).set(values_, ascending_->isChecked());
    option(OptionId::StatusCheck).set(values_, enabled_->isChecked());
    numbers_.takeBackups();
}

void CScannerPage::OnCancel()
{
    numbers_.restore();
}

void CScannerPage::useDefault()
{
    ascending_->setChecked(option(OptionId::Ascending).useDefault);
    enabled_->setChecked(option(OptionId::StatusCheck).useDefault);
    numbers_.reset();
    applyEnableRule();
}
