#include "servicedialogs.h"

#include "numberfield.h"
#include "optionslayout.h"

#include <QLabel>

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
    // The port's label names its edit field, where the focus goes.
    auto *portLabel = new QLabel(QStringLiteral("&Port:"));
    portLabel->setBuddy(port_->edit());
    layout->addRow(portLabel, port_);
    layout->addRow(QStringLiteral("P&rotocol:"), protocol_);
    layout->addRow(QStringLiteral("&Description:"), description_);
    addOkCancel(this, layout);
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
