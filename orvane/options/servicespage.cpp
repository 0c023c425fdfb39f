#include "servicespage.h"

#include "messages.h"
#include "optionslayout.h"
#include "servicedialogs.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

ServiceEntry entryOf(const QTreeWidgetItem *row)
{
    return {row->text(0), row->text(1), row->text(2)};
}

} // namespace

CServicesPage::CServicesPage(ServicesOptions &live, QWidget *parent)
    : COptionsPage(parent), live_(live), list_(new QTreeWidget)
{
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setAccessibleName(QStringLiteral("Services"));

    QWidget *side = listButtons(buttons_);
    buttons_[0]->setDefault(true);
    buttons_[3] = layOutPage(this, {list_}, side);

    menu_ = new QMenu(this);
    const std::pair<const char *, void (CServicesPage::*)()> commands[] = {
        {"A&dd...", &CServicesPage::add}, {"&Edit...", &CServicesPage::edit}, {"&Remove", &CServicesPage::remove}};
    for (int i = 0; i < 3; ++i) {
        connect(buttons_[i], &QPushButton::clicked, this, commands[i].second);
        menu_->addAction(QString::fromLatin1(commands[i].first), this, commands[i].second);
    }
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Use De&fault"), this, &CServicesPage::useDefault);
    connect(buttons_[3], &QPushButton::clicked, this, &CServicesPage::useDefault);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CServicesPage::edit);
    connect(list_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { contextMenu()->popup(list_->viewport()->mapToGlobal(at)); });
}

void CServicesPage::OnInitDialog()
{
    list_->setHeaderLabels({QStringLiteral("Port"), QStringLiteral("Protocol"), QStringLiteral("Description")});
    list_->setColumnWidth(0, 50);
    list_->setColumnWidth(1, 65);
    list_->setColumnWidth(2, 145);
    for (const ServiceEntry &entry : live_.services)
        addRow(entry);
}

QMenu *CServicesPage::contextMenu()
{
    const bool selected = !list_->selectedItems().isEmpty();
    const QList<QAction *> actions = menu_->actions(); // Add, Edit, Remove, separator, Use Default
    actions[0]->setEnabled(!selected);
    actions[1]->setEnabled(selected);
    actions[2]->setEnabled(selected);
    actions[4]->setEnabled(!selected);
    return menu_;
}

void CServicesPage::addRow(const ServiceEntry &entry)
{
    new QTreeWidgetItem(list_, {entry.port, entry.protocol, entry.description});
}

void CServicesPage::add()
{
    if (refuseWhenFull(this, list_->topLevelItemCount(), kMaxServices,
                       QStringLiteral("Unable to add service! The maximum number of services is %1.")))
        return;
    CAddServiceDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ServiceEntry entry = dialog.entry();
    // Ports compared as typed: a port may stand twice, once per protocol.
    int samePort = 0;
    bool sameProtocol = false;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const ServiceEntry row = entryOf(list_->topLevelItem(i));
        if (row.port != entry.port)
            continue;
        if (++samePort == 1)
            sameProtocol = row.protocol == entry.protocol;
    }
    if (sameProtocol || samePort > 1) {
        showMessage(this, QStringLiteral("This service already exists in the list."), QMessageBox::Information);
        return;
    }
    addRow(entry);
    emit modified();
}

void CServicesPage::edit()
{
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < list_->topLevelItemCount() && !row; ++i)
        if (list_->topLevelItem(i)->isSelected())
            row = list_->topLevelItem(i);
    if (!row)
        return;
    CEditServiceDlg dialog(entryOf(row), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ServiceEntry entry = dialog.entry();
    row->setText(0, entry.port);
    row->setText(1, entry.protocol);
    row->setText(2, entry.description);
    emit modified();
}

void CServicesPage::remove()
{
    const QList<QTreeWidgetItem *> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    if (!askYesNo(this,
                  selected.size() == 1 ? QStringLiteral("Are you sure you wish to remove this service?")
                                       : QStringLiteral("Are you sure you wish to remove these services?")))
        return;
    qDeleteAll(selected);
    emit modified();
}

void CServicesPage::useDefault()
{
    list_->clear();
    for (const ServiceEntry &entry : defaultServices())
        addRow(entry);
    emit modified();
}

void CServicesPage::OnApply()
{
    live_.services.clear();
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        live_.services.append(entryOf(list_->topLevelItem(i)));
}
