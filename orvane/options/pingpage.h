#pragma once

#include "editednumber.h"
#include "optionspage.h"
#include "tooloptions.h"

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

private:
    static void addChoiceRow(QGridLayout *grid, const QString &label, QComboBox *choice);
    void showAddressFamily(int stored);
    void showWatchProbes(int stored);

    OptionValues &values_;
    EditedNumbers numbers_;
    QCheckBox *pingFirst_;
    QComboBox *addresses_;
    QComboBox *watchProbes_;
};
