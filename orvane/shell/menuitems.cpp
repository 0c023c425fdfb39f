#include "menuitems.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

QAction *addCommand(QMenu *menu, const QString &text, int id)
{
    QAction *action = menu->addAction(text);
    action->setData(id);
    return action;
}

QAction *mirror(QMenu *menu, QAction *original)
{
    QAction *copy = menu->addAction(original->text());
    copy->setData(original->data());
    copy->setEnabled(original->isEnabled());
    copy->setCheckable(original->isCheckable());
    copy->setChecked(original->isChecked());
    QObject::connect(copy, &QAction::triggered, original, &QAction::trigger);
    return copy;
}

QMenu *mirror(QMenu *menu, QMenu *original)
{
    QMenu *copy = menu->addMenu(original->title());
    copy->setEnabled(original->isEnabled());
    for (QAction *action : original->actions())
        mirror(copy, action);
    return copy;
}
