#pragma once

#include "declaredcontrols.h"
#include "optionspage.h"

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

    const DeclaredControls &controls() const { return controls_; }
    QComboBox *servers() const { return servers_; }
    QPlainTextEdit *rdapServers() const { return rdap_; }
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

    WhoisOptions &live_;
    QLabel *chooseLabel_;
    QComboBox *servers_;
    DeclaredControls controls_;
    QPushButton *buttons_[4];
    QPlainTextEdit *rdap_; // the RDAP bootstrap list, an entry a line
};
