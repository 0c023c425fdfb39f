#pragma once

#include "hostrecord.h"

#include <QDialog>

class NumberField;
class QComboBox;
class QLineEdit;

// The fields of a host: name, description, interval, timeout, retries, its
// own Degraded thresholds (empty: the Settings' ones) and the host it is
// reached through, from the hosts that may be (none: "(none)").
class HostDialog : public QDialog {
    Q_OBJECT
public:
    // The values the dialog opens with; after OK, those entered.
    HostRecord values() const { return values_; }

    QLineEdit *hostField() const { return host_; }
    QLineEdit *descriptionField() const { return description_; }
    NumberField *intervalField() const { return interval_; }
    NumberField *timeoutField() const { return timeout_; }
    NumberField *retriesField() const { return retries_; }
    NumberField *degradedLossField() const { return degradedLoss_; }
    NumberField *degradedRttField() const { return degradedRtt_; }
    QComboBox *parentBox() const { return parent_; }

protected:
    HostDialog(const QString &caption, const HostRecord &values, const QStringList &parents, QWidget *parent);
    // Every field into values_; a number out of range is refused and keeps the dialog open.
    bool ExchangeData();

private:
    HostRecord values_;
    QLineEdit *host_;
    QLineEdit *description_;
    NumberField *interval_;
    NumberField *timeout_;
    NumberField *retries_;
    NumberField *degradedLoss_;
    NumberField *degradedRtt_;
    QComboBox *parent_;
};

// A new host: empty texts, 10 min, 5 sec, 3 retries.
class CAddHostDlg : public HostDialog {
    Q_OBJECT
public:
    explicit CAddHostDlg(const QStringList &parents, QWidget *parent = nullptr);
    void accept() override;
};

// A listed host's settings; its name stays as it is.
class CEditHostDlg : public HostDialog {
    Q_OBJECT
public:
    CEditHostDlg(const HostRecord &host, const QStringList &parents, QWidget *parent = nullptr);
    void accept() override;
};
