#pragma once

#include "editednumber.h"
#include "optionspage.h"
#include "tooloptions.h"

class QCheckBox;

// "Ping/Trace": echo count, timeout and packet size, and Trace's hop limit.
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

private:
    OptionValues &values_;
    EditedNumbers numbers_;
    QCheckBox *pingFirst_;
};
