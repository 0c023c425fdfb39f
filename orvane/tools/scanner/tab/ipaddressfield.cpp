#include "ipaddressfield.h"

#include <QClipboard>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedLayout>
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

// What only IPv6 text holds: a ":" or a hex digit that is no decimal one.
bool startsIpv6(const QString &typed)
{
    static const QRegularExpression ipv6(QStringLiteral("^[:a-fA-F]$"));
    return ipv6.match(typed).hasMatch();
}

} // namespace

IpAddressField::IpAddressField(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    pages_ = new QStackedLayout(this);
    bytesPage_ = new QWidget(this);
    auto *layout = new QHBoxLayout(bytesPage_);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int index = 0; index < 4; ++index) {
        if (index > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), bytesPage_));
        QLineEdit *byte = new QLineEdit(bytesPage_);
        byte->setFrame(false);
        byte->setAlignment(Qt::AlignCenter);
        byte->setValidator(new ByteValidator(byte));
        byte->setAccessibleName(QStringLiteral("Address byte %1").arg(index + 1));
        byte->installEventFilter(this);
        connect(byte, &QLineEdit::textEdited, this, [this, index](const QString &text) { onEdited(index, text); });
        layout->addWidget(byte, 1);
        bytes_[index] = byte;
    }
    ipv6_ = new QLineEdit(this);
    ipv6_->setFrame(false);
    ipv6_->setAccessibleName(QStringLiteral("IPv6 address or range"));
    ipv6_->setToolTip(QStringLiteral("An IPv6 address, a range FIRST-LAST of up to 65536 addresses, or a block of "
                                     "/112 or longer; empty it to type an IPv4 address"));
    connect(ipv6_, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.isEmpty())
            showIpv6(false);
    });
    pages_->addWidget(bytesPage_);
    pages_->addWidget(ipv6_);
    setFocusProxy(bytes_[0]);
}

bool IpAddressField::showsIpv6() const
{
    return pages_->currentWidget() == ipv6_;
}

void IpAddressField::showIpv6(bool shown)
{
    const bool focused = isAncestorOf(QApplication::focusWidget());
    pages_->setCurrentWidget(shown ? static_cast<QWidget *>(ipv6_) : bytesPage_);
    setFocusProxy(shown ? ipv6_ : bytes_[0]);
    if (focused)
        focusProxy()->setFocus();
}

QString IpAddressField::text() const
{
    if (showsIpv6())
        return ipv6_->text().trimmed();
    QStringList parts;
    bool blank = true;
    for (const QLineEdit *byte : bytes_) {
        blank = blank && byte->text().isEmpty();
        parts.append(QString::number(byte->text().toInt()));
    }
    return blank ? QString() : parts.join(QLatin1Char('.'));
}

void IpAddressField::setText(const QString &address)
{
    altered_ = false;
    const QStringList parts = dottedParts(address);
    for (int index = 0; index < 4; ++index)
        bytes_[index]->setText(parts.isEmpty() ? QString() : QString::number(parts[index].toInt()));
    const bool ipv6 = address.contains(QLatin1Char(':'));
    ipv6_->setText(ipv6 ? address.trimmed() : QString());
    showIpv6(ipv6);
}

void IpAddressField::typeIpv6(const QString &text)
{
    for (QLineEdit *byte : bytes_)
        byte->clear();
    ipv6_->setText(text);
    showIpv6(true);
    ipv6_->setFocus();
    ipv6_->end(false);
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
    if (key->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text().trimmed();
        if (!pasted.contains(QLatin1Char(':')))
            return false; // the paste arrives as an edit, dots and all
        typeIpv6(pasted);
        return true;
    }
    if (startsIpv6(key->text()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // What went into the bytes so far was the start of an IPv6 address.
        QString typed;
        for (const QLineEdit *other : bytes_)
            typed += other->text();
        typeIpv6(typed + key->text());
        return true;
    }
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
