#include "pingpage.h"

#include "optionslayout.h"

#include "labelname.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>

CPingPage::CPingPage(OptionValues &values, QWidget *parent)
    : COptionsPage(parent), values_(values), pingFirst_(new QCheckBox(QStringLiteral("Ping &before connecting"))),
      addresses_(new QComboBox), watchProbes_(new QComboBox), timeProtocol_(new QComboBox)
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
        {traceGrid, "&Watch every:", OptionId::WatchInterval, "ms"},
    };
    for (const auto &row : rows)
        numbers_.emplace_back(values, option(row.id),
                              addNumberRow(row.grid, QString::fromLatin1(row.label), option(row.id), row.unit));
    // Daytime, Time and Services ask only a host that answers an echo, unless this is off.
    pingGrid->addWidget(pingFirst_, pingGrid->rowCount(), 0, 1, 3);
    // Which family a name's addresses come from, for every tool; the data are the stored values.
    addresses_->addItem(QStringLiteral("Automatic"), 0);
    addresses_->addItem(QStringLiteral("IPv4 only"), 4);
    addresses_->addItem(QStringLiteral("IPv6 only"), 6);
    addChoiceRow(pingGrid, QStringLiteral("&Addresses:"), addresses_);
    // How the Time tab and Synchronize read a server's clock.
    timeProtocol_->addItem(QStringLiteral("Time service (RFC 868)"), TimeService);
    timeProtocol_->addItem(QStringLiteral("NTP"), TimeNtp);
    addChoiceRow(pingGrid, QStringLiteral("Time proto&col:"), timeProtocol_);
    // What a watch probes each hop with; the data are the stored values.
    watchProbes_->addItem(QStringLiteral("ICMP echo"), WatchIcmpEcho);
    watchProbes_->addItem(QStringLiteral("UDP"), WatchUdp);
    addChoiceRow(traceGrid, QStringLiteral("Watch p&robes:"), watchProbes_);

    QPushButton *useDefault = layOutPage(this, {ping, trace});
    connect(useDefault, &QPushButton::clicked, this, [this] {
        numbers_.reset();
        pingFirst_->setChecked(option(OptionId::PingFirst).useDefault);
        for (const auto &[choice, id] : choices())
            showStored(choice, option(id).useDefault);
        emit modified();
    });
}

void CPingPage::OnInitDialog()
{
    numbers_.initialise(this);
    pingFirst_->setChecked(option(OptionId::PingFirst).get(values_));
    connect(pingFirst_, &QCheckBox::clicked, this, &COptionsPage::modified);
    for (const auto &[choice, id] : choices()) {
        showStored(choice, option(id).get(values_));
        connect(choice, &QComboBox::activated, this, &COptionsPage::modified);
    }
}

void CPingPage::addChoiceRow(QGridLayout *grid, const QString &label, QComboBox *choice)
{
    auto *shown = new QLabel(label);
    shown->setBuddy(choice);
    choice->setAccessibleName(labelAsName(label));
    const int row = grid->rowCount();
    grid->addWidget(shown, row, 0);
    grid->addWidget(choice, row, 1, 1, 2);
}

std::vector<std::pair<QComboBox *, OptionId>> CPingPage::choices() const
{
    return {{addresses_, OptionId::AddressFamily},
            {watchProbes_, OptionId::WatchProbes},
            {timeProtocol_, OptionId::TimeProtocol}};
}

void CPingPage::showStored(QComboBox *choice, int stored)
{
    choice->setCurrentIndex(std::max(0, choice->findData(stored)));
}

bool CPingPage::ExchangeData()
{
    return numbers_.save();
}

void CPingPage::OnApply()
{
    option(OptionId::PingFirst).set(values_, pingFirst_->isChecked());
    for (const auto &[choice, id] : choices())
        option(id).set(values_, choice->currentData().toInt());
    numbers_.takeBackups();
}

void CPingPage::OnCancel()
{
    numbers_.restore();
}
