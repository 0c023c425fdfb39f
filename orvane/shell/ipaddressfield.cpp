#include "ipaddressfield.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace {

// Up to three digits; text with dots gets through so a pasted address can be
// spread over the four bytes.
class ByteValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression digits(QStringLiteral("^\\d{0,3}$"));
        return input.contains(QLatin1Char('.')) || digits.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

QStringList dottedParts(const QString &text)
{
    static const QRegularExpression dotted(
        QStringLiteral("^\\s*(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch match = dotted.match(text);
    if (!match.hasMatch())
        return {};
    QStringList parts = match.capturedTexts().mid(1);
    for (const QString &part : parts)
        if (part.toInt() > 255)
            return {};
    return parts;
}

} // namespace

IpAddressField::IpAddressField(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        QLineEdit *byte = new QLineEdit(this);
        byte->setFrame(false);
        byte->setAlignment(Qt::AlignCenter);
        byte->setValidator(new ByteValidator(byte));
        byte->setAccessibleName(QStringLiteral("Address byte %1").arg(index + 1));
        byte->installEventFilter(this);
        connect(byte, &QLineEdit::textEdited, this, [this, index](const QString &text) { onEdited(index, text); });
        layout->addWidget(byte, 1);
        bytes_[index] = byte;
    }
    setFocusProxy(bytes_[0]);
}

QString IpAddressField::text() const
{
    QStringList parts;
    bool blank = true;
    for (const QLineEdit *byte : bytes_) {
        blank = blank && byte->text().isEmpty();
        parts.append(QString::number(byte->text().toInt()));
    }
    return blank ? QString() : parts.join(QLatin1Char('.'));
}

void IpAddressField::setText(const QString &dotted)
{
    altered_ = false;
    const QStringList parts = dottedParts(dotted);
    for (int index = 0; index < 4; ++index)
        bytes_[index]->setText(parts.isEmpty() ? QString() : QString::number(parts[index].toInt()));
}

void IpAddressField::clear()
{
    setText(QString());
}

void IpAddressField::onEdited(int index, const QString &text)
{
    if (text.contains(QLatin1Char('.'))) {
        // Only a paste brings dots: spread the pasted address, keep the byte otherwise.
        const QString pasted = QGuiApplication::clipboard()->text();
        bytes_[index]->undo();
        if (!dottedParts(pasted).isEmpty()) {
            setText(pasted);
            focusByte(3, true);
        } else {
            altered_ = true;
        }
        return;
    }
    if (text.toInt() > 255) {
        bytes_[index]->setText(QStringLiteral("255"));
        altered_ = true;
    }
    if (text.isEmpty() && this->text().isEmpty())
        altered_ = false; // emptied: a fresh start
    if (text.size() == 3 && index < 3)
        focusByte(index + 1, false);
}

void IpAddressField::focusByte(int index, bool atEnd)
{
    bytes_[index]->setFocus();
    if (atEnd)
        bytes_[index]->end(false);
    else
        bytes_[index]->selectAll();
}

bool IpAddressField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int index = std::find(std::begin(bytes_), std::end(bytes_), watched) - std::begin(bytes_);
    if (index >= 4)
        return QFrame::eventFilter(watched, event);
    QLineEdit *byte = bytes_[index];
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool atStart = byte->cursorPosition() == 0 && !byte->hasSelectedText();
    const bool atEnd = byte->cursorPosition() == byte->text().size() && !byte->hasSelectedText();
    if (key->matches(QKeySequence::Paste))
        return false; // the paste arrives as an edit, dots and all
    if (key->text() == QLatin1String(".")) {
        if (index < 3 && !byte->text().isEmpty())
            focusByte(index + 1, false);
        return true;
    }
    // A character the field cannot take is dropped, and the field no longer
    // holds what was typed.
    const QString typed = key->text();
    if (typed.size() == 1 && typed.front().isPrint() && !typed.front().isDigit()
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        altered_ = true;
    if ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left) && atStart && index > 0) {
        focusByte(index - 1, true);
        return true;
    }
    if (key->key() == Qt::Key_Right && atEnd && index < 3) {
        bytes_[index + 1]->setFocus();
        bytes_[index + 1]->home(false);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
