#pragma once

#include "tooloptions.h"

#include <QDialog>

class COptionsPage;
class QPushButton;
class QTabWidget;

// The modal "Options" sheet with its four pages. The values it edits are the
// program's live option values; a page left, OK and Apply take the edit
// fields, OK and Apply the lists and check boxes, Cancel puts back what the
// pages had when they were opened or last applied.
class COptionsSheet : public QDialog {
    Q_OBJECT
public:
    using Page = OptionsPage;
    static constexpr int PageCount = OptionsPageCount;

    COptionsSheet(OptionValues &values, int firstPage, QWidget *parent = nullptr);

    // The page at a position, once it has been shown in this opening.
    COptionsPage *page(int position) const { return pages_[position]; }
    QTabWidget *tabs() const { return tabs_; }
    QPushButton *applyButton() const { return apply_; }

    void done(int result) override;

private:
    COptionsPage *createPage(int position);
    void showPage(int position);
    bool apply();

    OptionValues &values_;
    QTabWidget *tabs_;
    QPushButton *apply_;
    COptionsPage *pages_[PageCount] = {};
    int current_ = -1;
};
