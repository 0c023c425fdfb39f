#include "scannerpage.h"

#include "optionslayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CScannerPage::CScannerPage(ScannerOptions &live, QWidget *parent)
    : COptionsPage(parent), live_(live), ascending_(new QCheckBox(QStringLiteral("&Ascending"))),
      enabled_(new QCheckBox(QStringLiteral("&Enabled")))
{
    auto *scan = new QGroupBox(QStringLiteral("Scan"));
    (new QVBoxLayout(scan))->addWidget(ascending_);

    auto *status = new QGroupBox(QStringLiteral("Status Check"));
    auto *grid = new QGridLayout(status);
    grid->addWidget(enabled_, 0, 0, 1, 3);
    QLabel *timeoutLabel = nullptr, *secLabel = nullptr, *retriesLabel = nullptr;
    NumberField *timeout = addNumberRow(grid, QStringLiteral("&Timeout:"), 1, 30, "sec", &timeoutLabel, &secLabel);
    NumberField *retries = addNumberRow(grid, QStringLiteral("&Retries:"), 0, 5, nullptr, &retriesLabel);
    QLabel *parallelLabel = nullptr;
    NumberField *parallel = addNumberRow(grid, QStringLiteral("Addresses at &once:"), 1, 255, nullptr, &parallelLabel);
    numbers_.emplace_back(live.timeout, timeout);
    numbers_.emplace_back(live.retries, retries);
    numbers_.emplace_back(live.parallel, parallel);
    statusCheckControls_ = {timeoutLabel,     timeout->edit(),   timeout->upDown(), secLabel,
                            retriesLabel,     retries->edit(),   retries->upDown(), parallelLabel,
                            parallel->edit(), parallel->upDown()};

    QPushButton *useDefault = layOutPage(this, {scan, status});
    connect(useDefault, &QPushButton::clicked, this, &CScannerPage::useDefault);
}

void CScannerPage::OnInitDialog()
{
    ascending_->setChecked(live_.ascending);
    enabled_->setChecked(live_.enabled);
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
    live_.ascending = ascending_->isChecked();
    live_.enabled = enabled_->isChecked();
    numbers_.takeBackups();
}

void CScannerPage::OnCancel()
{
    numbers_.restore();
}

void CScannerPage::useDefault()
{
    ascending_->setChecked(true);
    enabled_->setChecked(true);
    numbers_[0].reset(5);
    numbers_[1].reset(0);
    numbers_[2].reset(64);
    applyEnableRule();
}
