#include "timetab.h"

#include "labelname.h"
#include "mainstate.h"
#include "optiontable.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const char *const kProtocolKey = "Time Protocol";
} // namespace

void TimeTab::addControls()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    protocol_ = new QComboBox(row);
    for (const OptionChoice &choice : option(kProtocolKey).choices)
        protocol_->addItem(tr(choice.text), choice.value);
    protocol_->setToolTip(tr("How the server's clock is read: NTP (UDP 123) or the Time service of RFC 868 "
                             "(TCP 37); the same choice as Options ▸ Ping/Trace ▸ Time protocol"));
    const QString text = tr("Pr&otocol:");
    auto *label = new QLabel(text, row);
    label->setBuddy(protocol_);
    protocol_->setAccessibleName(labelAsName(text));
    layout->addWidget(label);
    layout->addWidget(protocol_);
    layout->addStretch();
    editControls().belowInput = row;
    QWidget::setTabOrder(controls().input, protocol_);
    QWidget::setTabOrder(protocol_, controls().button);
    showStoredProtocol();
    connect(protocol_, &QComboBox::activated, this,
            [this] { option(kProtocolKey).set(services().state->options, protocol_->currentData().toInt()); });
}

void TimeTab::showStoredProtocol()
{
    const int stored = option(kProtocolKey).get(services().state->options);
    protocol_->setCurrentIndex(std::max(0, protocol_->findData(stored)));
}

void TimeTab::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && protocol_)
        showStoredProtocol();
    ToolTab::changeEvent(event);
}

void TimeTab::showEvent(QShowEvent *event)
{
    showStoredProtocol();
    ToolTab::showEvent(event);
}

ToolTab *makeTimeTab(const TabArgs &args)
{
    return new TimeTab(args);
}
