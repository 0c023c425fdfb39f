#pragma once

#include "declaredcontrols.h"
#include "optionspage.h"

class QCheckBox;
class QComboBox;

// "Ping/Trace": echo count, timeout and packet size, Trace's hop limit and
// watch, and which addresses of a name every tool uses; all of it declared
// by the tools.
class CPingPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CPingPage(OptionValues &values, QWidget *parent = nullptr);

    void OnInitDialog() override;
    bool ExchangeData() override;
    void OnApply() override;
    void OnCancel() override;

    const DeclaredControls &controls() const { return controls_; }

private:
    DeclaredControls controls_;
};
