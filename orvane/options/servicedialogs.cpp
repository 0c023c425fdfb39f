#include "servicedialogs.h"

#include "numberfield.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
constexpr int kPortLength = 7;
constexpr int kDescriptionLength = 79;
} // namespace

CServiceDlg::CServiceDlg(const QString &caption, const ServiceEntry &entry, bool portFixed, QWidget *parent)
    : QDialog(parent), port_(new NumberField(0, 65535, false)), protocol_(new QComboBox),
      description_(new QLineEdit(entry.description)), entry_(entry)
{
    setWindowTitle(caption);
    port_->edit()->setText(entry.port);
    port_->edit()->setMaxLength(kPortLength);
    port_->edit()->setReadOnly(portFixed);
    protocol_->addItems({QStringLiteral("TCP"), QStringLiteral("UDP")});
    protocol_->setCurrentIndex(entry.protocol == QLatin1String("UDP") ? 1 : 0);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Port:"), port_);
    layout->addRow(QStringLiteral("P&rotocol:"), protocol_);
    layout->addRow(QStringLiteral("&Description:"), description_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CServiceDlg::accept()
{
    int number = 0;
    if (!port_->read(number)) {
        port_->refuse();
        return;
    }
    entry_ = {port_->edit()->text().left(kPortLength), protocol_->currentText(),
              description_->text().left(kDescriptionLength)};
    QDialog::accept();
}
