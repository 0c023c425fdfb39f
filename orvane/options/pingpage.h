#pragma once

#include "editednumber.h"
#include "optionspage.h"
#include "optiontable.h"
#include "tooloptions.h"

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;

// "Ping/Trace": echo count, timeout and packet size, Trace's hop limit and
// watch, and which addresses of a name every tool uses.
class CPingPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CPingPage(OptionValues &values, QWidget *parent = nullptr);

    void OnInitDialog() override;
    bool ExchangeData() override;
    void OnApply() override;
    void OnCancel() override;

    // In the order they are exchanged: packets, timeout, size, hops, probes at once.
    NumberField *field(int index) const { return numbers_[index].field(); }
    QCheckBox *pingFirst() const { return pingFirst_; }
    QComboBox *addresses() const { return addresses_; }
    QComboBox *watchProbes() const { return watchProbes_; }
    QComboBox *timeProtocol() const { return timeProtocol_; }

private:
    static void addChoiceRow(QGridLayout *grid, const QString &label, QComboBox *choice);
    // The choice whose data is the stored value; anything else is the first.
    static void showStored(QComboBox *choice, int stored);
    // Each choice box with the option it shows.
    std::vector<std::pair<QComboBox *, OptionId>> choices() const;

    OptionValues &values_;
    EditedNumbers numbers_;
    QCheckBox *pingFirst_;
    QComboBox *addresses_;
    QComboBox *watchProbes_;
    QComboBox *timeProtocol_;
};
