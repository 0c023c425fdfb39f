#include "pingpage.h"

#include "optionslayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

CPingPage::CPingPage(OptionValues &values, QWidget *parent) : COptionsPage(parent)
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

    QPushButton *useDefault = layOutPage(this, {ping, trace});
    connect(useDefault, &QPushButton::clicked, this, [this] {
        numbers_.reset();
        emit modified();
    });
}

void CPingPage::OnInitDialog()
{
    numbers_.initialise(this);
}

bool CPingPage::ExchangeData()
{
    return numbers_.save();
}

void CPingPage::OnApply()
{
    numbers_.takeBackups();
}

void CPingPage::OnCancel()
{
    numbers_.restore();
}
