#include "pingpage.h"

#include "optionslayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

CPingPage::CPingPage(PingTraceOptions &live, QWidget *parent) : COptionsPage(parent)
{
    auto *ping = new QGroupBox(QStringLiteral("Ping"));
    auto *pingGrid = new QGridLayout(ping);
    auto *trace = new QGroupBox(QStringLiteral("Trace"));
    auto *traceGrid = new QGridLayout(trace);
    numbers_.emplace_back(live.packetsToSend, addNumberRow(pingGrid, QStringLiteral("Packets to &Send:"), 1, 50));
    numbers_.emplace_back(live.pingTimeout, addNumberRow(pingGrid, QStringLiteral("&Timeout:"), 1, 30, "sec"));
    numbers_.emplace_back(live.packetSize, addNumberRow(pingGrid, QStringLiteral("Packet Si&ze:"), 8, 512, "bytes"));
    numbers_.emplace_back(live.numberOfHops, addNumberRow(traceGrid, QStringLiteral("Number of &Hops:"), 1, 100));
    numbers_.emplace_back(live.traceParallel, addNumberRow(traceGrid, QStringLiteral("Probes at &once:"), 1, 32));

    QPushButton *useDefault = layOutPage(this, {ping, trace});
    connect(useDefault, &QPushButton::clicked, this, &CPingPage::useDefault);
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

void CPingPage::useDefault()
{
    const int defaults[] = {5, 5, 32, 30, 16};
    for (size_t i = 0; i < numbers_.size(); ++i)
        numbers_[i].reset(defaults[i]);
    emit modified();
}
