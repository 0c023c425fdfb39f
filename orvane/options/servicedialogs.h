#pragma once

#include "tooloptions.h"

#include <QDialog>

class NumberField;
class QComboBox;
class QLineEdit;

// One service: port (0 to 65535, as typed), protocol and description (cut at
// 79 characters). The edit dialog keeps the port as it is.
class CServiceDlg : public QDialog {
    Q_OBJECT
public:
    CServiceDlg(const QString &caption, const ServiceEntry &entry, bool portFixed, QWidget *parent);
    ServiceEntry entry() const { return entry_; }
    NumberField *port() const { return port_; }
    QComboBox *protocol() const { return protocol_; }
    QLineEdit *description() const { return description_; }
    void accept() override;

private:
    NumberField *port_;
    QComboBox *protocol_;
    QLineEdit *description_;
    ServiceEntry entry_;
};

class CAddServiceDlg : public CServiceDlg {
    Q_OBJECT
public:
    explicit CAddServiceDlg(QWidget *parent)
        : CServiceDlg(QStringLiteral("Add Service"), {QString(), QStringLiteral("TCP"), QString()}, false, parent)
    {
    }
};

class CEditServiceDlg : public CServiceDlg {
    Q_OBJECT
public:
    CEditServiceDlg(const ServiceEntry &entry, QWidget *parent)
        : CServiceDlg(QStringLiteral("Edit Service"), entry, true, parent)
    {
    }
};
