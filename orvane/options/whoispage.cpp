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
    : COptionsPage(parent), live_(values.whois), chooseLabel_(new QLabel(QStringLiteral("&Choose from the list:"))),
      servers_(new QComboBox), controls_(values, WhoisPosition,
                                         [this](QGridLayout *grid, const OptionDeclaration &at) {
                                             // The user's list comes before the port it is asked on.
                                             if (at.control != OptionControl::Field)
                                                 return;
                                             const int row = grid->rowCount();
                                             grid->addWidget(chooseLabel_, row, 0, 1, 3);
                                             grid->addWidget(servers_, row + 1, 0, 1, 3);
                                         }),
      rdap_(new QPlainTextEdit)
{
    chooseLabel_->setBuddy(servers_);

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
    buttons_[3] = layOutPage(this, controls_.groups() + QList<QWidget *>{rdap}, side);
    connect(buttons_[0], &QPushButton::clicked, this, &CWhoisPage::add);
    connect(buttons_[1], &QPushButton::clicked, this, &CWhoisPage::edit);
    connect(buttons_[2], &QPushButton::clicked, this, &CWhoisPage::remove);
    connect(buttons_[3], &QPushButton::clicked, this, &CWhoisPage::useDefault);
}

void CWhoisPage::OnInitDialog()
{
    servers_->addItems(live_.servers);
    servers_->setCurrentIndex(indexOfPrefix(live_.server));
    controls_.initialise(this);
    rdap_->setPlainText(live_.rdapServers.join(QLatin1Char('\n')));
    connect(rdap_, &QPlainTextEdit::textChanged, this, &COptionsPage::modified);
    connect(controls_.check("Autodetect"), &QCheckBox::clicked, this, &CWhoisPage::applyEnableRule);
    connect(servers_, &QComboBox::currentIndexChanged, this, &COptionsPage::modified);
    applyEnableRule();
}

void CWhoisPage::applyEnableRule()
{
    const bool choose = !controls_.shown("Autodetect");
    chooseLabel_->setEnabled(choose);
    servers_->setEnabled(choose);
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
    servers_->clear();
    servers_->addItems(defaultWhoisServers());
    servers_->setCurrentIndex(0);
    controls_.useDefault();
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
    return controls_.save();
}

void CWhoisPage::OnApply()
{
    controls_.apply();
    live_.servers.clear();
    for (int i = 0; i < servers_->count(); ++i)
        live_.servers.append(servers_->itemText(i));
    live_.server = servers_->currentText();
    live_.rdapServers = rdapEntries().mid(0, kMaxWhoisServers);
}

void CWhoisPage::OnCancel()
{
    controls_.restore();
}
