#include "hostdialog.h"

#include "messages.h"
#include "numberfield.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <tuple>

namespace {

QLineEdit *textField(const QString &text)
{
    auto *field = new QLineEdit(text);
    field->setMaxLength(kMaxHostText);
    return field;
}

// A number field with its unit after it.
QWidget *withUnit(NumberField *field, const QString &unit)
{
    if (unit.isEmpty())
        return field;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(unit));
    layout->addStretch();
    row->setFocusProxy(field);
    return row;
}

} // namespace

HostDialog::HostDialog(const QString &caption, const HostRecord &values, const QStringList &parents, QWidget *parent)
    : QDialog(parent), values_(values), host_(textField(values.name)), description_(textField(values.description)),
      interval_(new NumberField(HostLimits::kMinInterval, HostLimits::kMaxInterval)),
      timeout_(new NumberField(HostLimits::kMinTimeout, HostLimits::kMaxTimeout)),
      retries_(new NumberField(HostLimits::kMinRetries, HostLimits::kMaxRetries)),
      degradedLoss_(new NumberField(1, 100)), degradedRtt_(new NumberField(1, 60000)), parent_(new QComboBox)
{
    setWindowTitle(caption);
    host_->setAccessibleName(QStringLiteral("Host"));
    description_->setAccessibleName(QStringLiteral("Description"));
    interval_->edit()->setAccessibleName(QStringLiteral("Interval in minutes"));
    timeout_->edit()->setAccessibleName(QStringLiteral("Timeout in seconds"));
    retries_->edit()->setAccessibleName(QStringLiteral("Retries"));
    interval_->setValue(values.interval);
    timeout_->setValue(values.timeout);
    retries_->setValue(values.retries);
    // Empty: the thresholds of Settings apply to this host too.
    for (const auto &[field, value, name] :
         {std::tuple{degradedLoss_, values.degradedLossPercent, "Own degraded loss in percent"},
          std::tuple{degradedRtt_, values.degradedRttMs, "Own degraded round trip in milliseconds"}}) {
        field->edit()->setAccessibleName(QString::fromLatin1(name));
        field->edit()->setPlaceholderText(QStringLiteral("default"));
        if (value)
            field->setValue(*value);
    }

    parent_->addItem(QStringLiteral("(none)"));
    parent_->addItems(parents);
    parent_->setAccessibleName(QStringLiteral("Reached via"));
    parent_->setToolTip(QStringLiteral("While that host is down, this one is shown behind it, not alerted on its own"));
    // The stored name, whatever its letter case.
    for (int i = 0; i < parents.size(); ++i)
        if (parents[i].compare(values.parent, Qt::CaseInsensitive) == 0)
            parent_->setCurrentIndex(i + 1);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Host:"), host_);
    form->addRow(QStringLiteral("&Description:"), description_);
    form->addRow(QStringLiteral("&Interval:"), withUnit(interval_, QStringLiteral("min")));
    form->addRow(QStringLiteral("&Timeout:"), withUnit(timeout_, QStringLiteral("sec")));
    form->addRow(QStringLiteral("&Retries:"), withUnit(retries_, QString()));
    form->addRow(QStringLiteral("Degraded at &loss of:"), withUnit(degradedLoss_, QStringLiteral("%")));
    form->addRow(QStringLiteral("Degraded at round tri&p of:"), withUnit(degradedRtt_, QStringLiteral("ms")));
    form->addRow(QStringLiteral("Reached &via:"), parent_);
    for (NumberField *field : {interval_, timeout_, retries_})
        field->edit()->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

bool HostDialog::ExchangeData()
{
    int interval = 0, timeout = 0, retries = 0;
    for (auto [field, value] : {std::pair{interval_, &interval}, {timeout_, &timeout}, {retries_, &retries}}) {
        if (!field->read(*value)) {
            field->refuse();
            return false;
        }
    }
    values_.name = host_->text();
    values_.description = description_->text();
    values_.interval = interval;
    values_.timeout = timeout;
    values_.retries = retries;
    values_.parent = parent_->currentIndex() > 0 ? parent_->currentText() : QString();
    for (const auto &[field, value] :
         {std::pair{degradedLoss_, &values_.degradedLossPercent}, std::pair{degradedRtt_, &values_.degradedRttMs}}) {
        int typed = 0;
        if (field->edit()->text().isEmpty()) {
            value->reset();
        } else if (field->read(typed)) {
            *value = typed;
        } else {
            field->refuse();
            return false;
        }
    }
    return true;
}

CAddHostDlg::CAddHostDlg(const QStringList &parents, QWidget *parent)
    : HostDialog(QStringLiteral("Add Host"), HostRecord(), parents, parent)
{
}

void CAddHostDlg::accept()
{
    static const QRegularExpression leadingBlanks(QStringLiteral("^\\s+"));
    hostField()->setText(hostField()->text().remove(leadingBlanks));
    if (hostField()->text().trimmed().isEmpty()) {
        showMessage(this, QStringLiteral("Unrecognized host data!"), QMessageBox::NoIcon);
        hostField()->setFocus();
        return;
    }
    if (ExchangeData())
        QDialog::accept();
}

CEditHostDlg::CEditHostDlg(const HostRecord &host, const QStringList &parents, QWidget *parent)
    : HostDialog(QStringLiteral("Edit Host"), host, parents, parent)
{
    hostField()->setReadOnly(true);
    hostField()->setFocusPolicy(Qt::ClickFocus); // Tab skips it
    descriptionField()->setFocus();
}

void CEditHostDlg::accept()
{
    if (ExchangeData())
        QDialog::accept();
}
