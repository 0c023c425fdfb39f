#pragma once

#include "numberfield.h"
#include "optionspage.h"
#include "optiontable.h"

#include <functional>

// A live option edited in a field, with the backup that Cancel returns to.
class EditedNumber {
public:
    EditedNumber(OptionValues &values, const OptionDeclaration &declared, NumberField *field)
        : get_([&values, &declared] { return declared.get(values); }),
          set_([&values, &declared](int value) { declared.set(values, value); }), field_(field),
          useDefault_(declared.useDefault)
    {
    }

    // Live value into the field.
    void load() { field_->setValue(get_()); }
    // Field into the live value; refused (with the message) when out of range.
    bool save()
    {
        int value = 0;
        if (!field_->read(value)) {
            field_->refuse();
            return false;
        }
        set_(value);
        return true;
    }
    void takeBackup() { backup_ = get_(); }
    void restore() { set_(backup_); }
    // "Use Default": the option's default, live and shown.
    void reset()
    {
        set_(useDefault_);
        load();
    }
    NumberField *field() const { return field_; }

private:
    std::function<int()> get_;
    std::function<void(int)> set_;
    NumberField *field_;
    int useDefault_;
    int backup_ = 0;
};

// A page's numbers, handled together in the order they are exchanged.
class EditedNumbers : public std::vector<EditedNumber> {
public:
    // Fills the fields and takes the backups; later edits mark the page modified.
    void initialise(COptionsPage *page)
    {
        for (EditedNumber &number : *this) {
            number.load();
            number.takeBackup();
            QObject::connect(number.field(), &NumberField::textChanged, page, &COptionsPage::modified);
        }
    }
    // Stops at the first value refused.
    bool save()
    {
        for (EditedNumber &number : *this)
            if (!number.save())
                return false;
        return true;
    }
    void takeBackups()
    {
        for (EditedNumber &number : *this)
            number.takeBackup();
    }
    void restore()
    {
        for (EditedNumber &number : *this)
            number.restore();
    }
    void reset()
    {
        for (EditedNumber &number : *this)
            number.reset();
    }
};
