#include "aboutbox.h"

#include "systemtray.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Vantry"));
    auto *picture = new QLabel;
    setWindowIcon(QIcon::fromTheme(QStringLiteral("org.quorvel.Vantry"), trayIcon(kProgramIcon)));
    picture->setPixmap(windowIcon().pixmap(48, 48));
    auto *text =
        new QLabel(QStringLiteral("Vantry Version %1\n\nWatches hosts by ICMP echo from the notification area.")
                       .arg(QStringLiteral(VANTRY_VERSION)));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
