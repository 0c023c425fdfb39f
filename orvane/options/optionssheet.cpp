#include "optionssheet.h"

#include "pingpage.h"
#include "scannerpage.h"
#include "servicespage.h"
#include "whoispage.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char *const kCaptions[COptionsSheet::PageCount] = {"Ping/Trace", "Whois", "Scanner", "Services"};
} // namespace

COptionsSheet::COptionsSheet(OptionValues &values, int firstPage, QWidget *parent)
    : QDialog(parent), values_(values), tabs_(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("Options"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    // A page gets its controls only when it is first shown.
    for (const char *caption : kCaptions) {
        auto *holder = new QWidget;
        new QVBoxLayout(holder);
        holder->layout()->setContentsMargins(0, 0, 0, 0);
        tabs_->addTab(holder, QString::fromLatin1(caption));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    apply_ = buttons->button(QDialogButtonBox::Apply);
    apply_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (apply())
            apply_->setEnabled(false);
    });

    tabs_->setCurrentIndex(firstPage);
    showPage(firstPage);
    connect(tabs_, &QTabWidget::currentChanged, this, &COptionsSheet::showPage);
    tabs_->tabBar()->setFocus();
}

COptionsPage *COptionsSheet::createPage(int position)
{
    switch (position) {
    case PingTracePosition: return new CPingPage(values_);
    case WhoisPosition: return new CWhoisPage(values_);
    case ScannerPosition: return new CScannerPage(values_);
    default: return new CServicesPage(values_.services);
    }
}

void COptionsSheet::showPage(int position)
{
    if (position == current_)
        return;
    // The page left behind hands its fields over first, or stays in front.
    if (current_ >= 0 && pages_[current_] && !pages_[current_]->ExchangeData()) {
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(current_);
        return;
    }
    current_ = position;
    if (!pages_[position]) {
        COptionsPage *page = createPage(position);
        // Built before it is connected: filling the controls is no change.
        connect(page, &COptionsPage::modified, apply_, [this] { apply_->setEnabled(true); });
        tabs_->widget(position)->layout()->addWidget(page);
        pages_[position] = page;
        page->OnInitDialog();
    }
}

bool COptionsSheet::apply()
{
    if (current_ >= 0 && pages_[current_] && !pages_[current_]->ExchangeData())
        return false;
    for (COptionsPage *page : pages_)
        if (page)
            page->OnApply();
    return true;
}

void COptionsSheet::done(int result)
{
    if (result == Accepted && !apply())
        return; // the page with the bad value stays in front
    if (result != Accepted)
        for (COptionsPage *page : pages_)
            if (page)
                page->OnCancel();
    QDialog::done(result);
}
