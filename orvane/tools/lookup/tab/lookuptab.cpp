#include "lookuptab.h"

#include "dnsquery.h"
#include "labelname.h"
#include "lookuptool.h"
#include "messages.h"
#include "pagetoolview.h"
#include "windowbridge.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LookupTab::LookupTab(const TabArgs &args) : ToolTab(args) {}

LookupTab::~LookupTab() = default;

// The record type ("Addresses": the system's resolution, as always) and the
// DNS server to ask (empty: the system's).
void LookupTab::addControls()
{
    auto *query = new QWidget(this);
    auto *row = new QHBoxLayout(query);
    row->setContentsMargins(0, 0, 0, 0);
    recordType_ = new QComboBox(query);
    for (const RecordTypeChoice &choice : recordTypeChoices())
        recordType_->addItem(QString::fromLatin1(choice.name));
    dnsServer_ = new QLineEdit(query);
    dnsServer_->setPlaceholderText(QStringLiteral("system's"));
    dnsServer_->setToolTip(QStringLiteral("The DNS server to ask: an address or a name, with :PORT if "
                                          "not 53; empty asks the system's resolvers"));
    dnsServer_->setMaximumWidth(dnsServer_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    for (const auto &[text, field] : {std::pair<const char *, QWidget *>{"T&ype:", recordType_},
                                      std::pair<const char *, QWidget *>{"&DNS server:", dnsServer_}}) {
        auto *label = new QLabel(QString::fromLatin1(text), query);
        label->setBuddy(field);
        field->setAccessibleName(labelAsName(QString::fromLatin1(text)));
        row->addWidget(label);
        row->addWidget(field);
    }
    editControls().belowInput = query;
    QWidget::setTabOrder(controls().input, recordType_);
    QWidget::setTabOrder(recordType_, dnsServer_);
    QWidget::setTabOrder(dnsServer_, controls().button);

    const auto view = makeView();
    lookup_ =
        std::make_unique<LookupTool>(contextFor(*view), view, [bridge = services().bridge](std::function<void()> work) {
            bridge->post(std::move(work));
        });
}

void LookupTab::press()
{
    if (tool().stopOffered) {
        lookup_->stop();
        return;
    }
    const QString server = dnsServer_->text();
    if (!parseDnsServer(server)) {
        showMessage(window(), QStringLiteral("Unrecognized server data!"));
        return;
    }
    if (!acceptTarget())
        return;
    tool().request = LookupRequest{recordType_->currentIndex(), server};
    lookup_->start();
}

ToolTab *makeLookupTab(const TabArgs &args)
{
    return new LookupTab(args);
}
