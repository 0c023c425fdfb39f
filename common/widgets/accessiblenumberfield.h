#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessibility of a NumberField's edit part: a spin button with the
// field's value and range, named after the label whose buddy it is (as a
// spin box is). Installed as a factory once, before the first field exists.
QAccessibleInterface *accessibleNumberField(const QString &className, QObject *object);
