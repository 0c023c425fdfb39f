#pragma once

#include "editednumber.h"
#include "optiontable.h"

#include <QList>

#include <functional>
#include <vector>

class COptionsPage;
class QCheckBox;
class QComboBox;
class QGridLayout;

// The controls of the options a page shows, made from their declarations in
// group boxes, in declaration order: filled from the live values, read back,
// reset to their defaults and enabled as the declarations say.
class DeclaredControls {
public:
    // Called before each option's row: a page's own rows go in there.
    using RowsBefore = std::function<void(QGridLayout *grid, const OptionDeclaration &declared)>;

    DeclaredControls(OptionValues &values, OptionsPage page, const RowsBefore &before = {});

    const QList<QWidget *> &groups() const { return groups_; }
    QGridLayout *grid(const char *group) const;
    // The option's field, box or list.
    QWidget *control(const char *key) const;
    NumberField *number(const char *key) const;
    QCheckBox *check(const char *key) const;
    QComboBox *choice(const char *key) const;
    // What the control shows, as it would be stored.
    int shown(const char *key) const;

    // Fills the controls and takes the backups; later edits mark page modified.
    void initialise(COptionsPage *page);
    // The numbers into the live values; false at the first one refused.
    bool save();
    // The boxes and lists into the live values; backups := live values.
    void apply();
    // Live values := backups.
    void restore();
    // Every option's "Use Default" value, shown (and live for the numbers).
    void useDefault();
    // Enables each row whose declaration names a box as that box says.
    void applyEnableRule();

private:
    struct Row {
        const OptionDeclaration *declared;
        QWidget *control;
        QList<QWidget *> parts; // label, control and unit: what the enable rule reaches
    };
    const Row *row(const char *key) const;
    void addRow(QGridLayout *grid, const OptionDeclaration &declared);
    void show(const Row &row, int value);

    OptionValues &values_;
    QList<QWidget *> groups_;
    std::vector<std::pair<const char *, QGridLayout *>> grids_;
    std::vector<Row> rows_;
    EditedNumbers numbers_;
};
