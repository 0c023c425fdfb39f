#include "accessibilitywalk.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Roles a user can reach with the keyboard and act on.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider: return true;
    default: return false;
    }
}

// The lines of a view: read with their view, named by their text (which may
// well be empty, as an empty cell is).
bool isItemRole(QAccessible::Role role)
{
    return role == QAccessible::TreeItem || role == QAccessible::ListItem || role == QAccessible::Cell
        || role == QAccessible::Row || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader;
}

// A widget whose focus goes to another (a tab widget to its tab bar, a
// number field to its edit part): the other one is what a reader meets.
bool passesFocusOn(const QAccessibleInterface *node)
{
    const auto *widget = qobject_cast<const QWidget *>(node->object());
    return widget && widget->focusProxy();
}

void walk(QAccessibleInterface *node, QStringList &unheard, int depth)
{
    if (!node || !node->isValid() || depth > 40)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible)
        return;
    if (state.focusable && !isItemRole(node->role()) && !passesFocusOn(node)) {
        const QString name = node->text(QAccessible::Name);
        if (name.trimmed().isEmpty() || !isControlRole(node->role())) {
            const QObject *object = node->object();
            unheard << QStringLiteral("%1: role %2 '%3'")
                           .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"))
                           .arg(int(node->role()))
                           .arg(name);
        }
    }
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), unheard, depth + 1);
}

} // namespace

QStringList unheardControls(QWidget *window)
{
    QStringList unheard;
    walk(QAccessible::queryAccessibleInterface(window), unheard, 0);
    return unheard;
}
