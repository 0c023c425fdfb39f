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

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

QWidget *createInput(const PageDescription &description, PageControls &controls, QWidget *parent)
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

QWidget *createView(const PageDescription &description, PageControls &controls, QWidget *parent)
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
    const PageDescription &description = describePage(page);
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

    int id = description.firstControlId;
    for (QWidget *widget : controls.widgets())
        widget->setObjectName(QString::number(id++));
    return controls;
}

LatencyAxis graphAxis(int page)
{
    return describePage(page).graph == LatencyGraphKind::ByHop ? LatencyAxis::Hop : LatencyAxis::EchoNumber;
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
