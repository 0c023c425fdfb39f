#include "declaredcontrols.h"

#include "labelname.h"
#include "optionslayout.h"
#include "optionspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cstring>

DeclaredControls::DeclaredControls(OptionValues &values, OptionsPage page, const RowsBefore &before) : values_(values)
{
    for (const OptionDeclaration *declared : optionsOnPage(page)) {
        QGridLayout *target = grid(declared->group);
        if (!target) {
            auto *box = new QGroupBox(QString::fromLatin1(declared->group));
            target = new QGridLayout(box);
            target->setColumnStretch(3, 1);
            groups_.append(box);
            grids_.emplace_back(declared->group, target);
        }
        if (before)
            before(target, *declared);
        addRow(target, *declared);
    }
}

void DeclaredControls::addRow(QGridLayout *grid, const OptionDeclaration &declared)
{
    const QString label = QString::fromLatin1(declared.label);
    Row added{&declared, nullptr, {}};
    const int at = grid->rowCount();
    switch (declared.control) {
    case OptionControl::Number:
    case OptionControl::Field: {
        QLabel *caption = nullptr, *unit = nullptr;
        NumberField *field = addNumberRow(grid, label, declared, declared.unit, &caption, &unit,
                                          declared.control == OptionControl::Number);
        numbers_.emplace_back(values_, declared, field);
        added.control = field;
        added.parts = {caption, field};
        if (unit)
            added.parts.append(unit);
        break;
    }
    case OptionControl::Check:
        added.control = new QCheckBox(label);
        grid->addWidget(added.control, at, 0, 1, 3);
        added.parts = {added.control};
        break;
    case OptionControl::Choice: {
        auto *list = new QComboBox;
        for (const OptionChoice &choice : declared.choices)
            list->addItem(QString::fromLatin1(choice.text), choice.value);
        auto *caption = new QLabel(label);
        caption->setBuddy(list);
        list->setAccessibleName(labelAsName(label));
        grid->addWidget(caption, at, 0);
        grid->addWidget(list, at, 1, 1, 2);
        added.control = list;
        added.parts = {caption, list};
        break;
    }
    }
    if (declared.tooltip)
        for (QWidget *part : added.parts)
            part->setToolTip(QString::fromLatin1(declared.tooltip));
    rows_.push_back(added);
}

QGridLayout *DeclaredControls::grid(const char *group) const
{
    for (const auto &[name, layout] : grids_)
        if (std::strcmp(name, group) == 0)
            return layout;
    return nullptr;
}

const DeclaredControls::Row *DeclaredControls::row(const char *key) const
{
    for (const Row &each : rows_)
        if (std::strcmp(each.declared->key, key) == 0)
            return &each;
    return nullptr;
}

QWidget *DeclaredControls::control(const char *key) const
{
    const Row *found = row(key);
    return found ? found->control : nullptr;
}

NumberField *DeclaredControls::number(const char *key) const
{
    return qobject_cast<NumberField *>(control(key));
}

QCheckBox *DeclaredControls::check(const char *key) const
{
    return qobject_cast<QCheckBox *>(control(key));
}

QComboBox *DeclaredControls::choice(const char *key) const
{
    return qobject_cast<QComboBox *>(control(key));
}

int DeclaredControls::shown(const char *key) const
{
    if (const QCheckBox *box = check(key))
        return box->isChecked();
    if (const QComboBox *list = choice(key))
        return list->currentData().toInt();
    int value = -1;
    if (const NumberField *field = number(key))
        field->read(value);
    return value;
}

void DeclaredControls::show(const Row &shownRow, int value)
{
    if (auto *box = qobject_cast<QCheckBox *>(shownRow.control))
        box->setChecked(value != 0);
    else if (auto *list = qobject_cast<QComboBox *>(shownRow.control))
        list->setCurrentIndex(std::max(0, list->findData(value))); // anything else is the first
}

void DeclaredControls::initialise(COptionsPage *page)
{
    numbers_.initialise(page);
    for (const Row &each : rows_) {
        show(each, each.declared->get(values_));
        if (auto *box = qobject_cast<QCheckBox *>(each.control))
            QObject::connect(box, &QCheckBox::clicked, page, [this, page] {
                applyEnableRule();
                emit page->modified();
            });
        else if (auto *list = qobject_cast<QComboBox *>(each.control))
            QObject::connect(list, &QComboBox::activated, page, &COptionsPage::modified);
    }
    applyEnableRule();
}

bool DeclaredControls::save()
{
    return numbers_.save();
}

void DeclaredControls::apply()
{
    for (const Row &each : rows_)
        if (each.declared->control == OptionControl::Check || each.declared->control == OptionControl::Choice)
            each.declared->set(values_, shown(each.declared->key));
    numbers_.takeBackups();
}

void DeclaredControls::restore()
{
    numbers_.restore();
}

void DeclaredControls::useDefault()
{
    numbers_.reset();
    for (const Row &each : rows_)
        show(each, each.declared->useDefault);
    applyEnableRule();
}

void DeclaredControls::applyEnableRule()
{
    for (const Row &each : rows_) {
        const QCheckBox *box = each.declared->enabledBy ? check(each.declared->enabledBy) : nullptr;
        if (!box)
            continue;
        const bool enabled = box->isChecked() == each.declared->enabledWhen && box->isEnabled();
        for (QWidget *part : each.parts)
            part->setEnabled(enabled);
    }
}
