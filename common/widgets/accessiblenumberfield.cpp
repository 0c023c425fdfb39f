#include "accessiblenumberfield.h"

#include "labelname.h"
#include "numberfield.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace {

class AccessibleNumberField : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleNumberField(QLineEdit *edit, NumberField *field)
        : QAccessibleWidget(edit, QAccessible::SpinBox), field_(field)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return edit()->text();
        if (kind == QAccessible::Name)
            return name();
        return QAccessibleWidget::text(kind);
    }

    void *interface_cast(QAccessible::InterfaceType kind) override
    {
        if (kind == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(kind);
    }

    QVariant currentValue() const override
    {
        int value = 0;
        return field_->read(value) ? QVariant(value) : QVariant(edit()->text().toInt());
    }
    void setCurrentValue(const QVariant &value) override { field_->setValue(value.toInt()); }
    QVariant maximumValue() const override { return field_->maximum(); }
    QVariant minimumValue() const override { return field_->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // A name given to the edit part or the field, else the label it is the
    // buddy of, without "&" and ":".
    QString name() const
    {
        for (const QWidget *named : {static_cast<QWidget *>(edit()), static_cast<QWidget *>(field_)})
            if (!named->accessibleName().isEmpty())
                return named->accessibleName();
        for (const QLabel *label : field_->window()->findChildren<QLabel *>())
            if (label->buddy() == edit() || label->buddy() == field_)
                return labelAsName(label->text());
        return QString();
    }

    NumberField *field_;
};

} // namespace

QAccessibleInterface *accessibleNumberField(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto *field = qobject_cast<NumberField *>(object->parent());
    return field ? new AccessibleNumberField(static_cast<QLineEdit *>(object), field) : nullptr;
}
