#include "pingpage.h"

#include "optionslayout.h"

#include <QPushButton>

CPingPage::CPingPage(OptionValues &values, QWidget *parent) : COptionsPage(parent), controls_(values, PingTracePosition)
{
    QPushButton *useDefault = layOutPage(this, controls_.groups());
    connect(useDefault, &QPushButton::clicked, this, [this] {
        controls_.useDefault();
        emit modified();
    });
}

void CPingPage::OnInitDialog()
{
    controls_.initialise(this);
}

bool CPingPage::ExchangeData()
{
    return controls_.save();
}

void CPingPage::OnApply()
{
    controls_.apply();
}

void CPingPage::OnCancel()
{
    controls_.restore();
}
