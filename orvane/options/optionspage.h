#pragma once

#include <QWidget>

// What every page of the options sheet does. A page is built when it is first
// shown in one opening of the sheet.
class COptionsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Fills the controls from the live values and takes the backups; runs
    // once the sheet listens for changes.
    virtual void OnInitDialog() = 0;
    // Reads the edit fields into the live values, in order; on the first value
    // that is out of range or missing it says so, puts the focus there and
    // returns false.
    virtual bool ExchangeData() = 0;
    // Copies control states and lists into the live values; backups := live values.
    virtual void OnApply() = 0;
    // Live values := backups.
    virtual void OnCancel() = 0;

signals:
    void modified();
};
