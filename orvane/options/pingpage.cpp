#include "pingpage.h"

#include "optionslayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

CPingPage::CPingPage(OptionValues &values, QWidget *parent)
    : COptionsPage(parent), values_(values), pingFirst_(new QCheckBox(QStringLiteral("Ping &before connecting")))
{
    auto *ping = new QGroupBox(QStringLiteral("Ping"));
    auto *pingGrid = new QGridLayout(ping);
    auto *trace = new QGroupBox(QStringLiteral("Trace"));
    auto *traceGrid = new QGridLayout(trace);
    const struct {
        QGridLayout *grid;
        const char *label;
        OptionId id;
        const char *unit;
    } rows[] = {
        {pingGrid, "Packets to &Send:", OptionId::PacketsToSend, nullptr},
        {pingGrid, "&Timeout:", OptionId::PingTimeout, "sec"},
        {pingGrid, "Packet Si&ze:", OptionId::PacketSize, "bytes"},
        {traceGrid, "Number of &Hops:", OptionId::NumberOfHops, nullptr},
        {traceGrid, "Probes at &once:", OptionId::TraceParallel, nullptr},
    };
    for (const auto &row : rows)
        numbers_.emplace_back(values, option(row.id),
                              addNumberRow(row.grid, QString::fromLatin1(row.label), option(row.id), row.unit));
    // Daytime, Time and Services ask only a host that answers an echo, unless this is off.
    pingGrid->addWidget(pingFirst_, pingGrid->rowCount(), 0, 1, 3);

    QPushButton *useDefault = layOutPage(this, {ping, trace});
    connect(useDefault, &QPushButton::clicked, this, [this] {
        numbers_.reset();
        pingFirst_->setChecked(option(OptionId::PingFirst).useDefault);
        emit modified();
    });
}

void CPingPage::OnInitDialog()
{
    numbers_.initialise(this);
    pingFirst_->setChecked(option(OptionId::PingFirst).get(values_));
    connect(pingFirst_, &QCheckBox::clicked, this, &COptionsPage::modified);
}

bool CPingPage::ExchangeData()
{
    return numbers_.save();
}

void CPingPage::OnApply()
{
    option(OptionId::PingFirst).set(values_, pingFirst_->isChecked());
    numbers_.takeBackups();
}

void CPingPage::OnCancel()
{
    numbers_.restore();
}
