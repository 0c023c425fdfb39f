#pragma once

#include <QFrame>

class QLineEdit;

// An IPv4 address typed as four bytes: digits only, each 0 to 255; a third
// digit or "." moves on to the next byte, Backspace at the start of a byte
// goes back, and pasting a dotted address fills all four. Window thread only.
class IpAddressField : public QFrame {
    Q_OBJECT
public:
    explicit IpAddressField(QWidget *parent = nullptr);

    // "a.b.c.d", blank bytes reading as 0; empty when every byte is blank.
    QString text() const;
    // Fills the bytes from a dotted address; anything else leaves the field blank.
    void setText(const QString &dotted);
    void clear();
    QLineEdit *byteField(int index) const { return bytes_[index]; }
    // True when the field holds other than what was typed into it (a key it
    // dropped, a byte over 255 cut to 255, a paste it could not take) since
    // it was last set or empty: the Scanner then refuses to start.
    bool altered() const { return altered_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEdited(int index, const QString &text);
    void focusByte(int index, bool atEnd);

    QLineEdit *bytes_[4];
    bool altered_ = false;
};
