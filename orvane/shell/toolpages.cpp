#include "toolpages.h"

#include "hopwatch.h"
#include "ipaddressfield.h"
#include "labelname.h"
#include "latencygraph.h"
#include "linestext.h"
#include "listorder.h"
#include "pagetoolview.h"
#include "responseview.h"
#include "scanrow.h"
#include "dnsquery.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

QWidget *createInput(const ToolEntry &description, PageControls &controls, QWidget *parent)
{
    switch (description.input) {
    case InputKind::HistoryBox:
        controls.box = new QComboBox(parent);
        controls.box->setEditable(true);
        controls.box->setInsertPolicy(QComboBox::NoInsert);
        controls.box->setDuplicatesEnabled(true);
        controls.box->setMaxVisibleItems(8);
        return controls.box;
    case InputKind::ReadOnlyField:
        controls.field = new QLineEdit(parent);
        controls.field->setReadOnly(true);
        return controls.field;
    case InputKind::AddressField: controls.address = new IpAddressField(parent); return controls.address;
    }
    return nullptr;
}

// Lookup's record type ("Addresses": the system's resolution, as always) and
// the DNS server to ask (empty: the system's).
void addRecordQuery(PageControls &controls, QWidget *parent)
{
    controls.query = new QWidget(parent);
    auto *row = new QHBoxLayout(controls.query);
    row->setContentsMargins(0, 0, 0, 0);
    controls.recordType = new QComboBox(controls.query);
    for (const RecordTypeChoice &choice : recordTypeChoices())
        controls.recordType->addItem(QString::fromLatin1(choice.name));
    controls.dnsServer = new QLineEdit(controls.query);
    controls.dnsServer->setPlaceholderText(QStringLiteral("system's"));
    controls.dnsServer->setToolTip(QStringLiteral("The DNS server to ask: an address or a name, with :PORT if "
                                                  "not 53; empty asks the system's resolvers"));
    controls.dnsServer->setMaximumWidth(controls.dnsServer->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
    for (const auto &[text, field] : {std::pair<const char *, QWidget *>{"T&ype:", controls.recordType},
                                      std::pair<const char *, QWidget *>{"&DNS server:", controls.dnsServer}}) {
        auto *label = new QLabel(QString::fromLatin1(text), controls.query);
        label->setBuddy(field);
        field->setAccessibleName(labelAsName(QString::fromLatin1(text)));
        row->addWidget(label);
        row->addWidget(field);
    }
    QWidget::setTabOrder(controls.input, controls.recordType);
    QWidget::setTabOrder(controls.recordType, controls.dnsServer);
    QWidget::setTabOrder(controls.dnsServer, controls.button);
}

QWidget *createView(const ToolEntry &description, PageControls &controls, QWidget *parent)
{
    if (description.view == ViewKind::Text) {
        controls.text = new QPlainTextEdit(parent);
        controls.text->setReadOnly(true);
        controls.text->setLineWrapMode(QPlainTextEdit::NoWrap);
        controls.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        controls.text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        return controls.text;
    }
    const bool list = description.view == ViewKind::List;
    // A tree's header is hidden, but a screen reader still meets its one
    // column: it bears the view's name.
    controls.tree = list ? new ResponseView(scannerColumns(), parent, new ListOrder(LineKind::ScanRow, scanRowLess))
                         : new ResponseView({labelAsName(QString::fromLatin1(description.viewLabel))}, parent);
    controls.tree->setIconSize(QSize(18, 18));
    // Ctrl+C copies the selected lines, as the view's menu does.
    ResponseView *tree = controls.tree;
    QObject::connect(new QShortcut(QKeySequence::Copy, tree, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
                     &QShortcut::activated, tree,
                     [tree] { QGuiApplication::clipboard()->setText(selectedLinesAsText(tree)); });
    if (list) {
        controls.tree->setRootIsDecorated(false);
        controls.tree->setItemsExpandable(false);
        // In sweep order until a column's header is clicked.
        controls.tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
        controls.tree->setSortingEnabled(true);
        controls.tree->header()->setStretchLastSection(false); // the stored widths are the user's
        // The columns whose widths are not stored fit what they hold.
        const QFontMetrics metrics(controls.tree->font());
        controls.tree->setColumnWidth(ScanMacColumn,
                                      metrics.horizontalAdvance(QStringLiteral("00:00:00:00:00:00")) + 16);
        controls.tree->setColumnWidth(ScanVendorColumn, metrics.horizontalAdvance(QString(28, QLatin1Char('x'))));
        controls.tree->setColumnWidth(ScanChangeColumn, metrics.horizontalAdvance(QStringLiteral("Change")) + 24);
    } else {
        controls.tree->setHeaderHidden(true);
        controls.tree->setRootIsDecorated(false); // buttons and lines below the top lines only
    }
    // Every line is one line high; a changed line then needs no new measuring.
    controls.tree->setUniformRowHeights(true);
    return controls.tree;
}

} // namespace

PageControls createPageControls(int page, QWidget *parent)
{
    const ToolEntry &description = toolEntry(page);
    PageControls controls;
    controls.inputLabel = new QLabel(QString::fromLatin1(description.inputLabel), parent);
    controls.input = createInput(description, controls, parent);
    controls.viewLabel = new QLabel(QString::fromLatin1(description.viewLabel), parent);
    controls.view = createView(description, controls, parent);
    controls.button = new QPushButton(QString::fromLatin1(description.buttonCaption), parent);
    controls.button->setAutoDefault(false); // Enter starts the tool through the window

    controls.inputLabel->setBuddy(controls.input);
    controls.viewLabel->setBuddy(controls.view);
    // Views and boxes do not take their names from a buddy label: say them.
    const QString inputName = labelAsName(QString::fromLatin1(description.inputLabel));
    controls.input->setAccessibleName(inputName);
    if (controls.box)
        controls.box->lineEdit()->setAccessibleName(inputName);
    controls.view->setAccessibleName(labelAsName(QString::fromLatin1(description.viewLabel)));
    if (description.graph != LatencyGraphKind::None)
        controls.graph = new LatencyGraph(graphAxis(page), parent);

    if (description.watchable) {
        controls.watchBox = new QCheckBox(QStringLiteral("&Watch"), parent);
        controls.watchBox->setToolTip(
            QStringLiteral("Once the route is known, keep probing every hop and show each one's loss and round trips"));
        controls.watch = new HopWatch(parent);
        controls.watchView = new QTreeView(parent);
        controls.watchView->setModel(controls.watch);
        controls.watchView->setRootIsDecorated(false);
        controls.watchView->setUniformRowHeights(true);
        controls.watchView->setAccessibleName(QStringLiteral("Route watch"));
        controls.watchView->hide();
        QWidget::setTabOrder(controls.input, controls.watchBox);
        QWidget::setTabOrder(controls.watchBox, controls.button);
    }

    if (controls.tree && controls.tree->order()) {
        controls.answeringOnly = new QCheckBox(QStringLiteral("Answering o&nly"), parent);
        controls.answeringOnly->setToolTip(QStringLiteral("Show only the hosts that answered"));
        ListOrder *order = controls.tree->order();
        QObject::connect(controls.answeringOnly, &QCheckBox::toggled, order, [order](bool only) {
            order->setRowTest(only ? ListOrder::RowTest(isAnsweringRow) : ListOrder::RowTest());
        });
        QWidget::setTabOrder(controls.input, controls.answeringOnly);
        QWidget::setTabOrder(controls.answeringOnly, controls.button);
    }

    if (description.recordQuery)
        addRecordQuery(controls, parent);

    int id = description.firstControlId;
    for (QWidget *widget : controls.widgets())
        widget->setObjectName(QString::number(id++));
    return controls;
}

LatencyAxis graphAxis(int page)
{
    return toolEntry(page).graph == LatencyGraphKind::ByHop ? LatencyAxis::Hop : LatencyAxis::EchoNumber;
}

QWidget *PageControls::shownView() const
{
    return watchView && !watchView->isHidden() ? watchView : view;
}

void PageControls::showWatch(bool shown) const
{
    watchView->setVisible(shown);
    view->setVisible(!shown);
    viewLabel->setBuddy(shown ? static_cast<QWidget *>(watchView) : view);
}

QList<QWidget *> PageControls::widgets() const
{
    return {inputLabel, input, viewLabel, view, button};
}
