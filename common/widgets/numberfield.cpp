#include "numberfield.h"

#include "accessiblenumberfield.h"
#include "messages.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *arrowButton(Qt::ArrowType arrow, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus); // the arrow keys in the field do the same
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

NumberField::NumberField(int minimum, int maximum, bool withUpDown, QWidget *parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), edit_(new QLineEdit(this))
{
    // Screen readers meet the edit part as a spin button, as with a spin box.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleNumberField);
        return true;
    }();
    Q_UNUSED(accessible);
    static const QRegularExpression digits(QStringLiteral("\\d*"));
    edit_->setValidator(new QRegularExpressionValidator(digits, edit_));
    edit_->setMaxLength(QString::number(maximum).size() + 1); // room for one digit too many
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, &NumberField::textChanged);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString &text) {
        QAccessibleValueChangeEvent changed(edit_, text.toInt());
        QAccessible::updateAccessibility(&changed);
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_);
    if (!withUpDown)
        return;
    upDown_ = new QWidget(this);
    auto *arrows = new QVBoxLayout(upDown_);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    QToolButton *up = arrowButton(Qt::UpArrow, QStringLiteral("Increase"), upDown_);
    QToolButton *down = arrowButton(Qt::DownArrow, QStringLiteral("Decrease"), upDown_);
    arrows->addWidget(up);
    arrows->addWidget(down);
    layout->addWidget(upDown_);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void NumberField::setValue(int value)
{
    edit_->setText(QString::number(value));
}

bool NumberField::read(int &value) const
{
    bool ok = false;
    const int number = edit_->text().toInt(&ok);
    if (!ok || number < minimum_ || number > maximum_)
        return false;
    value = number;
    return true;
}

void NumberField::refuse()
{
    showMessage(window(), QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum_).arg(maximum_));
    edit_->setFocus();
    edit_->selectAll();
}

void NumberField::step(int by)
{
    bool ok = false;
    const int current = edit_->text().toInt(&ok);
    setValue(qBound(minimum_, ok ? current + by : minimum_, maximum_));
}

bool NumberField::eventFilter(QObject *watched, QEvent *event)
{
    if (upDown_ && watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
