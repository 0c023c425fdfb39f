#include "optionslayout.h"

#include "numberfield.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NumberField *addNumberRow(QGridLayout *grid, const QString &label, const OptionDeclaration &declared, const char *unit,
                          QLabel **labelOut, QLabel **unitOut, bool withUpDown)
{
    const int row = grid->rowCount();
    auto *caption = new QLabel(label);
    auto *field = new NumberField(declared.minimum, declared.maximum, withUpDown);
    caption->setBuddy(field->edit());
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    QLabel *unitLabel = unit ? new QLabel(QString::fromLatin1(unit)) : nullptr;
    if (unitLabel)
        grid->addWidget(unitLabel, row, 2);
    grid->setColumnStretch(3, 1);
    if (labelOut)
        *labelOut = caption;
    if (unitOut)
        *unitOut = unitLabel;
    return field;
}

QWidget *listButtons(QPushButton *buttons[3])
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const char *const captions[] = {"A&dd...", "&Edit...", "&Remove"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(QString::fromLatin1(captions[i]));
        layout->addWidget(buttons[i]);
    }
    return column;
}

void addOkCancel(QDialog *dialog, QFormLayout *form)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

QPushButton *layOutPage(QWidget *page, const QList<QWidget *> &groups, QWidget *beside)
{
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    for (QWidget *group : groups)
        left->addWidget(group);
    left->addStretch(1);
    columns->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    if (beside)
        right->addWidget(beside);
    right->addStretch(1);
    auto *useDefault = new QPushButton(QStringLiteral("Use De&fault"));
    useDefault->setAutoDefault(false);
    right->addWidget(useDefault);
    columns->addLayout(right);
    return useDefault;
}
