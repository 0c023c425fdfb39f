#pragma once

#include <QDialog>

class QLineEdit;

// One whois server name, typed in; blanks at either end are dropped and an
// empty name is refused with "Unrecognized server data!".
class CWhoisServerDlg : public QDialog {
    Q_OBJECT
public:
    CWhoisServerDlg(const QString &caption, const QString &server, QWidget *parent);
    QString server() const { return server_; }
    QLineEdit *field() const { return field_; }
    void accept() override;

private:
    QLineEdit *field_;
    QString server_;
};

class CAddWhoisDlg : public CWhoisServerDlg {
    Q_OBJECT
public:
    explicit CAddWhoisDlg(QWidget *parent) : CWhoisServerDlg(QStringLiteral("Add Whois"), QString(), parent) {}
};

class CEditWhoisDlg : public CWhoisServerDlg {
    Q_OBJECT
public:
    CEditWhoisDlg(const QString &server, QWidget *parent)
        : CWhoisServerDlg(QStringLiteral("Edit Whois"), server, parent)
    {
    }
};
