#include "whoisdialogs.h"

#include "messages.h"
#include "optionslayout.h"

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
    addOkCancel(this, layout);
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
