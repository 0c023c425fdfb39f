#include "detailsdlg.h"

#include "historygraph.h"
#include "hostdialog.h"
#include "mute.h"
#include "mutemenu.h"
#include "messages.h"
#include "screenfit.h"
#include "monitor.h"
#include "systemtray.h"
#include "timestamps.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWindowStateChangeEvent>

namespace {

constexpr int kShowNormal = 1;
constexpr int kShowMaximised = 3;

// clang-format off
const struct {
    const char *title;
    const char *widthKey;
    int width;
} kColumns[] = {
    {"Host",        "List/Host Width",        140},
    {"Description", "List/Description Width", 140},
    {"Status",      "List/Status Width",      140},
    {"Since",       "List/Since Width",       130},
    {"Interval",    "List/Interval Width",     60},
    {"Timeout",     "List/Timeout Width",      70},
    {"Retries",     "List/Retries Width",      60},
    {"Loss %",      "List/Loss Width",         60},
    {"Median RTT",  "List/RTT Width",          90},
    {"Family",      "List/Family Width",       60},
};
// clang-format on
enum Column {
    HostColumn,
    DescriptionColumn,
    StatusColumn,
    SinceColumn,
    IntervalColumn,
    TimeoutColumn,
    RetriesColumn,
    LossColumn,
    RoundTripColumn,
    FamilyColumn
};

// The last check's loss and median round trip, where it measured them.
// The status (down behind a parent that is down, said so), and how long the
// host's alerts stay muted, if they are.
QString shownStatus(const HostRecord &host, HostStatus status)
{
    const QString pending = status == host.status ? pendingText(host) : QString();
    const QString shown = isDown(status) && !host.behindParent.isEmpty()
        ? QStringLiteral("Unreachable behind %1").arg(host.behindParent)
        : pending.isEmpty() ? statusText(status)
                            : pending;
    const QString muted = muteText(host.mutedUntil, QDateTime::currentDateTime());
    return muted.isEmpty() ? shown : QStringLiteral("%1 (muted %2)").arg(shown, muted);
}

void showMeasure(QTreeWidgetItem *row, const HostRecord &host)
{
    const bool measured = host.status != NoResult && host.lossPercent;
    row->setText(LossColumn, measured ? QString::number(*host.lossPercent, 'f', 0) : QString());
    const std::optional<uint32_t> median = measured ? host.medianUs : std::nullopt;
    row->setText(RoundTripColumn,
                 median ? QStringLiteral("%1 ms").arg(*median / 1000.0, 0, 'f', *median < 10000 ? 2 : 1) : QString());
}

QIcon statusImage(HostStatus status)
{
    if (status == Degraded)
        return QIcon(QStringLiteral(":/images/vantry/status/degraded.svg"));
    static const char *const files[] = {"checking", "alive", "unknown", "noanswer"};
    if (status > NoAnswer)
        return QIcon();
    return QIcon(QStringLiteral(":/images/vantry/status/%1.svg").arg(QLatin1String(files[status])));
}

// A time of change as the list shows it; none is blank.
QString timeText(const QDateTime &when)
{
    return when.isValid() ? formatTimeStamp(when) : QString();
}

// Texts as wide as a column's widest: every status, a time late in the day
// of each month (names and digits differ in width).
QStringList widestTexts(int column)
{
    QStringList texts;
    if (column == StatusColumn)
        for (const HostStatus status : {Checking, Alive, UnknownHost, NoAnswer, Degraded})
            texts << statusText(status);
    if (column == SinceColumn)
        for (int month = 1; month <= 12; ++month)
            texts << timeText(QDateTime(QDate(2000, month, 28), QTime(20, 58, 58)));
    return texts;
}

// The window's placement and the list's column widths as they are stored,
// all in one save.
std::vector<StoredNumber> storedNumbers(bool maximised, const QRect &normal, const std::vector<int> &widths)
{
    std::vector<StoredNumber> numbers{{QStringLiteral("Window/Show State"), maximised ? kShowMaximised : kShowNormal},
                                      {QStringLiteral("Window/Left Position"), normal.left()},
                                      {QStringLiteral("Window/Top Position"), normal.top()},
                                      {QStringLiteral("Window/Right Position"), normal.left() + normal.width()},
                                      {QStringLiteral("Window/Bottom Position"), normal.top() + normal.height()}};
    for (size_t column = 0; column < widths.size(); ++column)
        numbers.push_back({QLatin1String(kColumns[column].widthKey), widths[column]});
    return numbers;
}
enum StoredIndex { ShowState, LeftPosition, TopPosition, RightPosition, BottomPosition, FirstWidth };

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

CDetailsDlg::CDetailsDlg(Monitor &monitor, const CSystemTray &tray, HostHistory *history, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), monitor_(monitor),
      tray_(tray), units_(font()), tabs_(new QTabWidget(this)), list_(new QTreeWidget(this)),
      add_(button(QStringLiteral("&Add..."), this)), edit_(button(QStringLiteral("&Edit..."), this)),
      remove_(button(QStringLiteral("&Remove"), this)), refresh_(button(QStringLiteral("Re&fresh"), this)),
      close_(button(QStringLiteral("&Close"), this)), graph_(new HistoryGraph(history))
{
    setWindowTitle(QStringLiteral("Vantry - Details"));
    setSizeGripEnabled(true);
    tabs_->addTab(new QWidget, QIcon(QStringLiteral(":/images/vantry/details.svg")), QStringLiteral("Details"));
    tabs_->addTab(graph_, QStringLiteral("&History"));
    tabs_->setIconSize(QSize(13, 13));
    tabs_->setFocusPolicy(Qt::NoFocus);
    // The tabs by keyboard as in any tabbed window; Alt+H opens History.
    for (const auto &[keys, step] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1}, std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}})
        new QShortcut(keys, this, this, [this, step = step] {
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) % tabs_->count());
        });
    connect(tabs_, &QTabWidget::currentChanged, this, &CDetailsDlg::showTab);

    list_->setAccessibleName(QStringLiteral("Hosts"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setIconSize(QSize(18, 18));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->header()->setSectionsClickable(false);
    list_->header()->setStretchLastSection(false);
    QStringList titles;
    for (const auto &column : kColumns)
        titles << QLatin1String(column.title);
    list_->setHeaderLabels(titles);
    list_->headerItem()->setToolTip(RoundTripColumn,
                                    QStringLiteral("The median round trip of the last check's echoes"));
    // Over the tab control, in the order Tab visits them.
    QWidget *previous = nullptr;
    for (QWidget *control : std::initializer_list<QWidget *>{list_, add_, edit_, remove_, refresh_, close_}) {
        control->raise();
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    connect(add_, &QPushButton::clicked, this, &CDetailsDlg::OnAdd);
    connect(edit_, &QPushButton::clicked, this, &CDetailsDlg::OnEdit);
    connect(remove_, &QPushButton::clicked, this, &CDetailsDlg::OnRemove);
    connect(refresh_, &QPushButton::clicked, this, &CDetailsDlg::OnRefresh);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // A double click edits the row, and so does Enter (or a single click
    // where the desktop activates items that way); Delete removes.
    connect(list_, &QTreeWidget::itemActivated, this, &CDetailsDlg::OnEdit);
    new QShortcut(QKeySequence::Delete, list_, this, &CDetailsDlg::OnRemove, Qt::WidgetShortcut);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        std::unique_ptr<QMenu> menu(buildContextMenu());
        menu->exec(list_->viewport()->mapToGlobal(at));
    });

    // Checks report on the window thread, queued behind whatever it is doing.
    connect(&monitor_, &Monitor::hostStatusChanged, this, &CDetailsDlg::showStatus);
    connect(&tray_, &CSystemTray::iconChanged, this, &CDetailsDlg::showTrayIcon);
    connect(list_, &QTreeWidget::currentItemChanged, this, &CDetailsDlg::showCurrentHistory);
    connect(&monitor_, &Monitor::hostChecked, this, [this](const HostResult &result) {
        if (result.name == graph_->host())
            showCurrentHistory();
    });

    const std::vector<HostRecord> hosts = monitor_.table().hosts();
    for (const HostRecord &host : hosts)
        fillRow(new QTreeWidgetItem(list_), host, monitor_.running());
    showTrayIcon();
    restorePlacement();
}

void CDetailsDlg::selectHost(const QString &name)
{
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (QTreeWidgetItem *item = list_->topLevelItem(row); item->text(0) == name) {
            list_->setCurrentItem(item);
            list_->scrollToItem(item);
        }
}

void CDetailsDlg::showTab(int index)
{
    for (QWidget *control : std::initializer_list<QWidget *>{list_, add_, edit_, remove_, refresh_, close_})
        control->setVisible(index == 0);
    if (index == 0)
        list_->setFocus();
    else
        graph_->spanBox()->setFocus();
    showCurrentHistory();
}

// The host of the current row, or the first; read only while its tab is shown.
void CDetailsDlg::showCurrentHistory()
{
    if (tabs_->currentWidget() != graph_)
        return;
    const QTreeWidgetItem *row = list_->currentItem() ? list_->currentItem() : list_->topLevelItem(0);
    graph_->showHost(row ? row->text(HostColumn) : QString());
}

void CDetailsDlg::restorePlacement()
{
    const QSize opening = units_.toPixels(QSize(350, 209));
    setMinimumSize(opening);
    // Each column at least as wide as its title and its widest text, so a
    // larger font does not cut them.
    std::vector<int> widths;
    const QStyle *style = list_->style();
    const int padding = 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 8;
    for (int column = 0; column < list_->columnCount(); ++column) {
        int width = std::max(kColumns[column].width, list_->header()->sectionSizeHint(column));
        for (const QString &text : widestTexts(column))
            width = std::max(width, list_->fontMetrics().horizontalAdvance(text) + padding);
        widths.push_back(width);
    }
    // The first opening shows every column at its width: the columns, the
    // list's frame and scroll bar, and the room left and right of the list
    // (as the layout keeps it: the buttons are on the right).
    int needed = units_.toPixels(QRect(7, 0, 1, 1)).left() + units_.scaleReferenceX(94) + 2 * list_->frameWidth()
        + list_->verticalScrollBar()->sizeHint().width();
    for (const int width : widths)
        needed += width;
    QRect centred(QPoint(), QSize(std::max(opening.width(), needed), opening.height()));
    centred.moveCenter(QApplication::primaryScreen()->availableGeometry().center());

    std::vector<StoredNumber> stored = storedNumbers(false, centred, widths);
    monitor_.store().readNumbers(stored);
    for (int column = 0; column < list_->columnCount(); ++column)
        list_->setColumnWidth(column, stored[FirstWidth + column].value);
    QRect normal(QPoint(stored[LeftPosition].value, stored[TopPosition].value),
                 QPoint(stored[RightPosition].value - 1, stored[BottomPosition].value - 1));
    // A rectangle on no screen (a monitor unplugged since) opens centred.
    if (!QApplication::screenAt(normal.center()) || normal.width() < opening.width()
        || normal.height() < opening.height())
        normal = centred;
    setGeometry(fitOntoScreen(normal));
    if (stored[ShowState].value == kShowMaximised)
        setWindowState(Qt::WindowMaximized);
}

void CDetailsDlg::savePlacement()
{
    saved_ = true;
    const Placement placement =
        keptPlacement_.value_or(Placement{isMaximized(), isMaximized() ? normalGeometry() : geometry()});
    std::vector<int> widths;
    for (int column = 0; column < list_->columnCount(); ++column)
        widths.push_back(list_->columnWidth(column));
    monitor_.store().writeNumbers(storedNumbers(placement.maximised, placement.normal, widths));
}

CDetailsDlg::~CDetailsDlg()
{
    // Exit with the window open ends its event loop without closing it.
    if (!saved_)
        savePlacement();
}

void CDetailsDlg::done(int result)
{
    savePlacement();
    QDialog::done(result);
}

void CDetailsDlg::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || keptPlacement_)
        return;
    // Minimising closes the window; it reopens as it was before.
    const auto before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    keptPlacement_ =
        Placement{before.testFlag(Qt::WindowMaximized), normalGeometry().isValid() ? normalGeometry() : geometry()};
    QTimer::singleShot(0, this, &QDialog::reject);
}

void CDetailsDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut(event->size());
}

void CDetailsDlg::layOut(const QSize &client)
{
    const int cx = client.width();
    const int cy = client.height();
    if (cx <= 0 || cy <= 0)
        return;
    // The list fills the window; the action buttons keep to the top right,
    // Refresh and Close to the bottom right. Offsets grow with the font.
    const QRect list = units_.toPixels(QRect(7, 19, 280, 183));
    tabs_->setGeometry(0, 0, cx, cy);
    list_->setGeometry(list.left(), list.top(), cx - list.left() - units_.scaleReferenceX(94),
                       cy - list.top() - units_.scaleReferenceY(12));
    const QSize buttonSize = units_.toPixels(QSize(50, 14));
    const int buttonLeft = cx - buttonSize.width() - units_.scaleReferenceX(10);
    const auto place = [&](QPushButton *button, int top) {
        button->setGeometry(QRect(QPoint(buttonLeft, top), buttonSize));
    };
    const auto fromTop = [this](int dialogUnits) { return units_.toPixels(QRect(0, dialogUnits, 1, 1)).top(); };
    place(add_, fromTop(19));
    place(edit_, fromTop(36));
    place(remove_, fromTop(53));
    place(refresh_, cy - buttonSize.height() - units_.scaleReferenceY(39));
    place(close_, cy - buttonSize.height() - units_.scaleReferenceY(11));
}

void CDetailsDlg::fillRow(QTreeWidgetItem *row, const HostRecord &host, bool showChecking)
{
    row->setText(HostColumn, host.name);
    row->setData(HostColumn, Qt::UserRole, QVariant::fromValue(host.id));
    row->setIcon(HostColumn, statusImage(host.status));
    const bool shown = host.status != NoResult && (host.status != Checking || showChecking);
    row->setText(StatusColumn, shown ? shownStatus(host, host.status) : QString());
    row->setText(SinceColumn, !shown ? QString() : timeText(host.status == Checking ? host.checkStarted : host.since));
    showMeasure(row, host);
    showSettings(row, host);
    // Which family a name is checked over is the resolver's choice: said,
    // with the address checked.
    const bool checked = !host.address.isNull();
    row->setText(FamilyColumn,
                 !checked                  ? QString()
                     : host.address.isV4() ? QStringLiteral("IPv4")
                                           : QStringLiteral("IPv6"));
    row->setToolTip(FamilyColumn, checked ? tr("Checked at %1").arg(host.address.toString()) : QString());
}

void CDetailsDlg::showSettings(QTreeWidgetItem *row, const HostRecord &host)
{
    row->setText(DescriptionColumn, host.description);
    row->setText(IntervalColumn, QStringLiteral("%1 min").arg(host.interval));
    row->setText(TimeoutColumn, QStringLiteral("%1 sec").arg(host.timeout));
    row->setText(RetriesColumn, QString::number(host.retries));
}

QTreeWidgetItem *CDetailsDlg::rowOf(HostId id) const
{
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (QTreeWidgetItem *item = list_->topLevelItem(row); idOf(item) == id)
            return item;
    return nullptr;
}

HostId CDetailsDlg::idOf(const QTreeWidgetItem *row)
{
    return row->data(HostColumn, Qt::UserRole).value<HostId>();
}

void CDetailsDlg::showStatus(HostId id, HostStatus status)
{
    QTreeWidgetItem *item = rowOf(id);
    const auto found = monitor_.table().find(id);
    if (!item || !found)
        return;
    const HostRecord &host = *found;
    item->setIcon(HostColumn, statusImage(status));
    item->setText(StatusColumn, shownStatus(host, status));
    item->setText(SinceColumn, timeText(status == Checking ? host.checkStarted : host.since));
    showMeasure(item, host);
}

void CDetailsDlg::showTrayIcon()
{
    setWindowIcon(tray_.GetIcon());
}

QList<HostId> CDetailsDlg::selectedHosts() const
{
    QList<HostId> ids;
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected())
            ids << idOf(list_->topLevelItem(row));
    return ids;
}

QMenu *CDetailsDlg::buildContextMenu()
{
    auto *menu = new QMenu(this);
    const QList<HostId> ids = selectedHosts();
    const bool selected = !ids.isEmpty();
    menu->addAction(QStringLiteral("&Add..."), this, &CDetailsDlg::OnAdd)->setEnabled(!selected);
    menu->addAction(QStringLiteral("&Edit..."), this, &CDetailsDlg::OnEdit)->setEnabled(selected);
    menu->addAction(QStringLiteral("&Remove"), this, &CDetailsDlg::OnRemove)->setEnabled(selected);
    const auto first = selected ? monitor_.table().find(ids.first()) : std::nullopt;
    addMuteMenu(menu, first ? first->mutedUntil : QDateTime(), [this, ids](const QDateTime &until) {
        for (const HostId id : ids) {
            monitor_.mute(id, until);
            QTreeWidgetItem *row = rowOf(id);
            if (const auto host = monitor_.table().find(id); host && row)
                fillRow(row, *host, monitor_.running());
        }
    })->setEnabled(selected);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Close"), this, &QDialog::reject);
    return menu;
}

void CDetailsDlg::OnAdd()
{
    const QString full = QStringLiteral("Unable to add host! The maximum number of hosts is %1.");
    if (refuseWhenFull(this, monitor_.table().count(), kMaxHosts, full))
        return;
    CAddHostDlg dialog(monitor_.table().parentChoices(0), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const Monitor::AddResult added = monitor_.add(dialog.values());
    if (added == Monitor::AddResult::Duplicate) {
        showMessage(this, QStringLiteral("This host already exists in the list."), QMessageBox::Information);
        return;
    }
    if (added == Monitor::AddResult::Full) {
        refuseWhenFull(this, kMaxHosts, kMaxHosts, full);
        return;
    }
    fillRow(new QTreeWidgetItem(list_), monitor_.table().host(monitor_.table().count() - 1), monitor_.running());
    if (added == Monitor::AddResult::TimerFailed)
        showMessage(this, QStringLiteral("Unable to set timer!"), QMessageBox::Critical);
}

void CDetailsDlg::OnEdit()
{
    const QList<HostId> ids = selectedHosts();
    const auto host = ids.isEmpty() ? std::nullopt : monitor_.table().find(ids.first());
    if (!host)
        return;
    CEditHostDlg dialog(*host, monitor_.table().parentChoices(host->id), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const HostRecord edited = dialog.values();
    if (QTreeWidgetItem *row = rowOf(host->id))
        showSettings(row, edited);
    if (!monitor_.edit(host->id, edited))
        showMessage(this, QStringLiteral("Unable to set timer!"), QMessageBox::Critical);
}

void CDetailsDlg::OnRemove()
{
    const QList<HostId> ids = selectedHosts();
    if (ids.isEmpty())
        return;
    if (!askYesNo(this,
                  ids.size() == 1 ? QStringLiteral("Are you sure you wish to remove this host?")
                                  : QStringLiteral("Are you sure you wish to remove these hosts?")))
        return;
    for (const HostId id : ids)
        delete rowOf(id);
    monitor_.remove(ids);
}

void CDetailsDlg::OnRefresh()
{
    if (!monitor_.refresh())
        showMessage(this, QStringLiteral("Unable to start monitor!"), QMessageBox::Critical);
}
