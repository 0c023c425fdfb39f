#include "optionslayout.h"

#include "numberfield.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NumberField *addNumberRow(QGridLayout *grid, const QString &label, int minimum, int maximum, const char *unit,
                          QLabel **labelOut, QLabel **unitOut)
{
    const int row = grid->rowCount();
    auto *caption = new QLabel(label);
    auto *field = new NumberField(minimum, maximum);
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
