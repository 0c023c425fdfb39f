#include "whoisdialogs.h"

#include "messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

CWhoisServerDlg::CWhoisServerDlg(const QString &caption, const QString &server, QWidget *parent)
    : QDialog(parent), field_(new QLineEdit(server))
{
    setWindowTitle(caption);
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&Server:"), field_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CWhoisServerDlg::accept()
{
    const QString server = field_->text().trimmed();
    if (server.isEmpty()) {
        showMessage(this, QStringLiteral("Unrecognized server data!"), QMessageBox::NoIcon);
        field_->setFocus();
        return;
    }
    server_ = server;
    QDialog::accept();
}
