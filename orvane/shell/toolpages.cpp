#include "toolpages.h"

#include "ipaddressfield.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QWidget *createInput(const PageDescription &spec, PageControls &controls, QWidget *parent)
{
    switch (spec.input) {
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

QWidget *createView(const PageDescription &spec, PageControls &controls, QWidget *parent)
{
    if (spec.view == ViewKind::Text) {
        controls.text = new QPlainTextEdit(parent);
        controls.text->setReadOnly(true);
        controls.text->setLineWrapMode(QPlainTextEdit::NoWrap);
        controls.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        controls.text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        return controls.text;
    }
    controls.tree = new QTreeWidget(parent);
    controls.tree->setIconSize(QSize(18, 18));
    if (spec.view == ViewKind::List) {
        controls.tree->setRootIsDecorated(false);
        controls.tree->setItemsExpandable(false);
        controls.tree->setSortingEnabled(false);
        controls.tree->header()->setSectionsClickable(false);
        controls.tree->header()->setStretchLastSection(false); // the stored widths are the user's
        controls.tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Status")});
    } else {
        controls.tree->setHeaderHidden(true);
        controls.tree->setRootIsDecorated(false); // buttons and lines below the top lines only
        controls.tree->setUniformRowHeights(true);
    }
    return controls.tree;
}

} // namespace

PageControls createPageControls(int page, QWidget *parent)
{
    const PageDescription &spec = describePage(page);
    PageControls controls;
    controls.inputLabel = new QLabel(QString::fromLatin1(spec.inputLabel), parent);
    controls.input = createInput(spec, controls, parent);
    controls.viewLabel = new QLabel(QString::fromLatin1(spec.viewLabel), parent);
    controls.view = createView(spec, controls, parent);
    controls.button = new QPushButton(QString::fromLatin1(spec.buttonCaption), parent);
    controls.button->setAutoDefault(false); // Enter starts the tool through the window

    controls.inputLabel->setBuddy(controls.input);
    controls.viewLabel->setBuddy(controls.view);

    int id = spec.firstControlId;
    for (QWidget *widget : controls.widgets())
        widget->setObjectName(QString::number(id++));
    return controls;
}

QList<QWidget *> PageControls::widgets() const
{
    return {inputLabel, input, viewLabel, view, button};
}
