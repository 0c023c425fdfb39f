#pragma once

#include <QFrame>

class QLineEdit;
class QStackedLayout;

// An IPv4 address typed as four bytes: digits only, each 0 to 255; a third
// digit or "." moves on to the next byte, Backspace at the start of a byte
// goes back, and pasting a dotted address fills all four. A ":" or a hex
// letter (typed or pasted) turns the field into one line for IPv6 text, which
// turns back into the bytes once emptied. Window thread only.
class IpAddressField : public QFrame {
    Q_OBJECT
public:
    explicit IpAddressField(QWidget *parent = nullptr);

    // "a.b.c.d", blank bytes reading as 0; empty when every byte is blank;
    // the IPv6 text as typed, without outer blanks.
    QString text() const;
    // Fills the bytes from a dotted address or the line from text with a ":";
    // anything else leaves the field blank.
    void setText(const QString &address);
    void clear();
    QLineEdit *byteField(int index) const { return bytes_[index]; }
    QLineEdit *ipv6Field() const { return ipv6_; }
    bool showsIpv6() const;
    // True when the field holds other than what was typed into it (a key it
    // dropped, a byte over 255 cut to 255, a paste it could not take) since
    // it was last set or empty: the Scanner then refuses to start.
    bool altered() const { return altered_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onEdited(int index, const QString &text);
    void focusByte(int index, bool atEnd);
    // Shows the bytes or the IPv6 line, the shown one taking the focus it had.
    void showIpv6(bool shown);
    // Goes on in the IPv6 line with `text` typed so far.
    void typeIpv6(const QString &text);

    QStackedLayout *pages_;
    QWidget *bytesPage_;
    QLineEdit *bytes_[4];
    QLineEdit *ipv6_;
    bool altered_ = false;
};
