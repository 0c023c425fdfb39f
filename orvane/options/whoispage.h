#pragma once

#include "editednumber.h"
#include "optionspage.h"
#include "tooloptions.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Whois": let the tool choose the server, or pick one from the user's list
// of at most 50, and the port.
class CWhoisPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CWhoisPage(OptionValues &values, QWidget *parent = nullptr);

    void OnInitDialog() override;
    bool ExchangeData() override;
    void OnApply() override;
    void OnCancel() override;

    QCheckBox *autodetect() const { return autodetect_; }
    QCheckBox *followReferrals() const { return followReferrals_; }
    QComboBox *servers() const { return servers_; }
    QPlainTextEdit *rdapServers() const { return rdap_; }
    NumberField *port() const { return port_.field(); }
    QPushButton *button(int index) const { return buttons_[index]; } // Add, Edit, Remove, Use Default

private:
    void applyEnableRule();
    int indexOfPrefix(const QString &text) const;
    bool refuseDuplicate(const QString &server);
    void add();
    void edit();
    void remove();
    void useDefault();
    QStringList rdapEntries() const;

    OptionValues &values_;
    WhoisOptions &live_;
    QCheckBox *autodetect_;
    QCheckBox *followReferrals_;
    QLabel *chooseLabel_;
    QComboBox *servers_;
    QLabel *portLabel_;
    EditedNumber port_;
    QPushButton *buttons_[4];
    QPlainTextEdit *rdap_; // the RDAP bootstrap list, an entry a line
};
