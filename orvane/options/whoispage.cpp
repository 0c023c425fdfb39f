#include "whoispage.h"

#include "messages.h"
#include "optionslayout.h"
#include "labelname.h"
#include "whoisdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CWhoisPage::CWhoisPage(OptionValues &values, QWidget *parent)
    : COptionsPage(parent), values_(values), live_(values.whois),
      autodetect_(new QCheckBox(QStringLiteral("&Autodetect"))),
      followReferrals_(new QCheckBox(QStringLiteral("Follow referral&s"))),
      chooseLabel_(new QLabel(QStringLiteral("&Choose from the list:"))), servers_(new QComboBox),
      portLabel_(new QLabel(QStringLiteral("&Port:"))),
      port_(values, option(OptionId::WhoisPort),
            new NumberField(option(OptionId::WhoisPort).minimum, option(OptionId::WhoisPort).maximum, false)),
      rdap_(new QPlainTextEdit)
{
    auto *server = new QGroupBox(QStringLiteral("Server"));
    auto *grid = new QGridLayout(server);
    grid->addWidget(autodetect_, 0, 0, 1, 2);
    grid->addWidget(chooseLabel_, 1, 0, 1, 2);
    grid->addWidget(servers_, 2, 0, 1, 2);
    grid->addWidget(portLabel_, 3, 0);
    grid->addWidget(port_.field(), 3, 1);
    grid->addWidget(followReferrals_, 4, 0, 1, 2);
    chooseLabel_->setBuddy(servers_);
    portLabel_->setBuddy(port_.field()->edit());

    // Queries these cover ask RDAP instead of whois: "SCOPE BASE_URL" a line.
    auto *rdap = new QGroupBox(QStringLiteral("RDAP"));
    auto *rdapColumn = new QVBoxLayout(rdap);
    auto *rdapLabel = new QLabel(QStringLiteral("R&DAP servers:"));
    rdap_->setToolTip(QStringLiteral("One a line: the queries it covers (a domain ending, an address block or *), "
                                     "then the server's base URL"));
    rdapLabel->setBuddy(rdap_);
    rdap_->setAccessibleName(labelAsName(rdapLabel->text()));
    rdap_->setPlaceholderText(QStringLiteral(".example https://rdap.example/\n192.0.2.0/24 https://rdap.example/"));
    rdap_->setTabChangesFocus(true);
    rdap_->setLineWrapMode(QPlainTextEdit::NoWrap);
    rdap_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // as wide as the server box, no wider
    rdap_->setMaximumHeight(rdap_->fontMetrics().lineSpacing() * 4 + 12);
    rdapColumn->addWidget(rdapLabel);
    rdapColumn->addWidget(rdap_);

    QWidget *side = listButtons(buttons_);
    for (int i = 0; i < 3; ++i)
        buttons_[i]->setAutoDefault(false);
    buttons_[3] = layOutPage(this, {server, rdap}, side);
    connect(buttons_[0], &QPushButton::clicked, this, &CWhoisPage::add);
    connect(buttons_[1], &QPushButton::clicked, this, &CWhoisPage::edit);
    connect(buttons_[2], &QPushButton::clicked, this, &CWhoisPage::remove);
    connect(buttons_[3], &QPushButton::clicked, this, &CWhoisPage::useDefault);
}

void CWhoisPage::OnInitDialog()
{
    autodetect_->setChecked(option(OptionId::Autodetect).get(values_));
    followReferrals_->setChecked(option(OptionId::FollowReferrals).get(values_));
    connect(followReferrals_, &QCheckBox::clicked, this, &COptionsPage::modified);
    servers_->addItems(live_.servers);
    servers_->setCurrentIndex(indexOfPrefix(live_.server));
    port_.load();
    port_.takeBackup();
    rdap_->setPlainText(live_.rdapServers.join(QLatin1Char('\n')));
    connect(rdap_, &QPlainTextEdit::textChanged, this, &COptionsPage::modified);
    connect(autodetect_, &QCheckBox::clicked, this, &CWhoisPage::applyEnableRule);
    connect(servers_, &QComboBox::currentIndexChanged, this, &COptionsPage::modified);
    connect(port_.field(), &NumberField::textChanged, this, &COptionsPage::modified);
    applyEnableRule();
}

void CWhoisPage::applyEnableRule()
{
    const bool choose = !autodetect_->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(chooseLabel_), static_cast<QWidget *>(servers_),
                             static_cast<QWidget *>(portLabel_), static_cast<QWidget *>(port_.field())})
        control->setEnabled(choose);
    emit modified();
}

// The first entry that begins with text, letter case aside.
int CWhoisPage::indexOfPrefix(const QString &text) const
{
    for (int i = 0; i < servers_->count(); ++i)
        if (servers_->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool CWhoisPage::refuseDuplicate(const QString &server)
{
    if (indexOfPrefix(server) < 0)
        return false;
    showMessage(this, QStringLiteral("This server already exists in the list."), QMessageBox::Information);
    return true;
}

void CWhoisPage::add()
{
    if (refuseWhenFull(this, servers_->count(), kMaxWhoisServers,
                       QStringLiteral("Unable to add server! The maximum number of servers is %1.")))
        return;
    CAddWhoisDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted || refuseDuplicate(dialog.server()))
        return;
    servers_->addItem(dialog.server());
    servers_->setCurrentIndex(servers_->count() - 1);
    emit modified();
}

void CWhoisPage::edit()
{
    const QString current = servers_->currentText();
    const int index = current.isEmpty() ? -1 : indexOfPrefix(current);
    CEditWhoisDlg dialog(current, this);
    if (dialog.exec() != QDialog::Accepted || refuseDuplicate(dialog.server()))
        return;
    // With nothing to edit (an empty list) the name is added instead.
    const int at = index < 0 ? servers_->count() : index;
    if (index >= 0)
        servers_->removeItem(index);
    servers_->insertItem(at, dialog.server());
    servers_->setCurrentIndex(at);
    emit modified();
}

void CWhoisPage::remove()
{
    const QString current = servers_->currentText();
    const int index = current.isEmpty() ? -1 : indexOfPrefix(current);
    if (index < 0)
        return; // nothing to remove
    if (!askYesNo(this, QStringLiteral("Are you sure you wish to remove this server?")))
        return;
    servers_->removeItem(index);
    servers_->setCurrentIndex(index == servers_->count() ? 0 : index);
    emit modified();
}

void CWhoisPage::useDefault()
{
    autodetect_->setChecked(option(OptionId::Autodetect).useDefault);
    followReferrals_->setChecked(option(OptionId::FollowReferrals).useDefault);
    servers_->clear();
    servers_->addItems(defaultWhoisServers());
    servers_->setCurrentIndex(0);
    port_.reset();
    rdap_->clear();
    applyEnableRule();
}

QStringList CWhoisPage::rdapEntries() const
{
    QStringList entries;
    for (const QString &line : rdap_->toPlainText().split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            entries << line.simplified();
    return entries;
}

bool CWhoisPage::ExchangeData()
{
    for (const QString &entry : rdapEntries())
        if (!isRdapEntry(entry)) {
            showMessage(this, QStringLiteral("Unrecognized RDAP server: %1").arg(entry));
            rdap_->setFocus();
            return false;
        }
    return port_.save();
}

void CWhoisPage::OnApply()
{
    option(OptionId::Autodetect).set(values_, autodetect_->isChecked());
    option(OptionId::FollowReferrals).set(values_, followReferrals_->isChecked());
    live_.servers.clear();
    for (int i = 0; i < servers_->count(); ++i)
        live_.servers.append(servers_->itemText(i));
    live_.server = servers_->currentText();
    live_.rdapServers = rdapEntries().mid(0, kMaxWhoisServers);
    port_.takeBackup();
}

void CWhoisPage::OnCancel()
{
    port_.restore();
}
