#include "scannertab.h"

#include "ipaddressfield.h"
#include "listorder.h"
#include "messages.h"
#include "networkfacts.h"
#include "responseview.h"
#include "scanrow.h"
#include "settingsstore.h"
#include "sweepplans.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>

IpAddressField *ScannerTab::address() const
{
    return static_cast<IpAddressField *>(controls().input);
}

QWidget *ScannerTab::createInput()
{
    return new IpAddressField(this);
}

QWidget *ScannerTab::createView()
{
    ResponseView *list = adoptResponseView(
        new ResponseView(scannerColumns(), this, new ListOrder(LineKind::ScanRow, scanRowLess, scanRowBlank)));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    // In sweep order until a column's header is clicked.
    list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    list->setSortingEnabled(true);
    list->header()->setStretchLastSection(false); // the stored widths are the user's
    // The columns whose widths are not stored fit what they hold.
    const QFontMetrics metrics(list->font());
    list->setColumnWidth(ScanMacColumn, metrics.horizontalAdvance(QStringLiteral("00:00:00:00:00:00")) + 16);
    list->setColumnWidth(ScanVendorColumn, metrics.horizontalAdvance(QString(28, QLatin1Char('x'))));
    list->setColumnWidth(ScanChangeColumn, metrics.horizontalAdvance(QStringLiteral("Change")) + 24);
    return list;
}

void ScannerTab::addControls()
{
    answeringOnly_ = new QCheckBox(QStringLiteral("Answering o&nly"), this);
    answeringOnly_->setToolTip(QStringLiteral("Show only the hosts that answered"));
    ListOrder *order = controls().tree->order();
    connect(answeringOnly_, &QCheckBox::toggled, order, [order](bool only) {
        order->setRowTest(only ? ListOrder::RowTest(isAnsweringRow) : ListOrder::RowTest());
    });
    editControls().besideButton = answeringOnly_;
    QWidget::setTabOrder(controls().input, answeringOnly_);
    QWidget::setTabOrder(answeringOnly_, controls().button);
}

QString ScannerTab::typed() const
{
    return address()->text();
}

bool ScannerTab::acceptTarget()
{
    // The Scanner never probes an address that was not typed.
    if (address()->altered()) {
        showMessage(window(), QString::fromLatin1(kAddressRefusal));
        return false;
    }
    return ToolTab::acceptTarget();
}

void ScannerTab::beforeRun()
{
    controls().tree->startAfresh();
}

void ScannerTab::clear()
{
    ToolTab::clear();
    address()->clear();
}

// An address field takes a trace hop's address, not its name.
void ScannerTab::receive(const QString &text, const QString &hopAddress)
{
    address()->setText(hopAddress.isEmpty() ? text : hopAddress);
}

void ScannerTab::loadWindowSettings(const WindowSettings &settings)
{
    ResponseView *list = controls().tree;
    list->setColumnWidth(0, settings.nameWidth);
    list->setColumnWidth(1, settings.addressWidth);
    list->setColumnWidth(2, settings.statusWidth);
}

void ScannerTab::saveWindowSettings(WindowSettings &settings) const
{
    const ResponseView *list = controls().tree;
    settings.nameWidth = list->columnWidth(0);
    settings.addressWidth = list->columnWidth(1);
    settings.statusWidth = list->columnWidth(2);
}

void ScannerTab::addMenuItems(QMenu *menu)
{
    addSortMenu(menu);
    addDiscoverMenu(menu);
}

// The list's sorting from the keyboard too: a column chosen again turns its order round.
void ScannerTab::addSortMenu(QMenu *menu)
{
    ResponseView *list = controls().tree;
    menu->addSeparator();
    QMenu *sortMenu = menu->addMenu(QStringLiteral("Sort &By"));
    const QHeaderView *header = list->header();
    const int sorted = header->sortIndicatorSection();
    auto *choices = new QActionGroup(sortMenu);
    const auto addChoice = [&](const QString &text, int column) {
        QAction *action = sortMenu->addAction(text);
        action->setCheckable(true);
        const bool unsorted = sorted < 0 || sorted >= list->model()->columnCount();
        action->setChecked(column < 0 ? unsorted : column == sorted);
        choices->addAction(action);
        connect(action, &QAction::triggered, list, [list, column, sorted, header] {
            const bool turn = column == sorted && header->sortIndicatorOrder() == Qt::AscendingOrder;
            list->sortByColumn(column, turn ? Qt::DescendingOrder : Qt::AscendingOrder);
        });
    };
    addChoice(QStringLiteral("&Sweep Order"), -1);
    for (int column = 0; column < list->model()->columnCount(); ++column)
        addChoice(list->model()->headerData(column, Qt::Horizontal).toString(), column);
}

// A whole IPv6 /64 cannot be swept: one echo to all nodes of a link finds its hosts.
void ScannerTab::addDiscoverMenu(QMenu *menu)
{
    QMenu *discover = menu->addMenu(QStringLiteral("Discover on &Link"));
    for (const NetworkInterface &link : networkInterfaces())
        if (link.up && !link.loopback)
            connect(discover->addAction(link.name), &QAction::triggered, this, [this, name = link.name] {
                if (tool().running)
                    return;
                tool().target = QLatin1String(kDiscoverPrefix) + name;
                startWorker();
            });
    discover->setEnabled(!tool().running && !discover->isEmpty());
}

ToolTab *makeScannerTab(const TabArgs &args)
{
    return new ScannerTab(args);
}
