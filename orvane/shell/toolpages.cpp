#include "toolpages.h"

#include "dialogunits.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

const PageSpec kPages[PageCount] = {
    {"Local Info", "localinfo", "Host:", InputKind::ReadOnlyField, "&Response:", ViewKind::Tree, "Refresh", 1007},
    {"Ping", "ping", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1012},
    {"Trace", "trace", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1017},
    {"Lookup", "lookup", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1022},
    {"Finger", "finger", "&Query:", InputKind::HistoryBox, "&Response:", ViewKind::Text, "Start", 1027},
    {"Whois", "whois", "&Query:", InputKind::HistoryBox, "&Response:", ViewKind::Text, "Start", 1032},
    {"Daytime", "daytime", "&Server:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1037},
    {"Time", "time", "&Server:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Start", 1042},
    {"Scanner", "scanner", "&Address:", InputKind::AddressField, "Ho&sts:", ViewKind::List, "Start", 1047},
    {"Services", "services", "Ho&st:", InputKind::HistoryBox, "&Response:", ViewKind::Tree, "Check", 1052},
};

QWidget *createInput(const PageSpec &spec, PageControls &controls, QWidget *parent)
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
    case InputKind::AddressField: {
        controls.field = new QLineEdit(parent);
        static const QRegularExpression dotted(
            QStringLiteral("^(\\d{0,3})(\\.\\d{0,3}){0,3}$"));
        controls.field->setValidator(new QRegularExpressionValidator(dotted, controls.field));
        return controls.field;
    }
    }
    return nullptr;
}

QWidget *createView(const PageSpec &spec, PageControls &controls, QWidget *parent)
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
        controls.tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Status")});
    } else {
        controls.tree->setHeaderHidden(true);
        controls.tree->setRootIsDecorated(false); // buttons and lines below the top lines only
        controls.tree->setUniformRowHeights(true);
    }
    return controls.tree;
}

} // namespace

const PageSpec &pageSpec(int page)
{
    return kPages[page];
}

QRect inputRect(InputKind kind)
{
    return kind == InputKind::AddressField ? QRect(47, 19, 100, 12) : QRect(47, 19, 149, 12);
}

PageControls createPageControls(int page, QWidget *parent, const DialogUnits &units)
{
    const PageSpec &spec = pageSpec(page);
    PageControls controls;
    controls.inputLabel = new QLabel(QString::fromLatin1(spec.inputLabel), parent);
    controls.input = createInput(spec, controls, parent);
    controls.viewLabel = new QLabel(QString::fromLatin1(spec.viewLabel), parent);
    controls.view = createView(spec, controls, parent);
    controls.button = new QPushButton(QString::fromLatin1(spec.buttonCaption), parent);
    controls.button->setAutoDefault(false); // Enter starts the tool through the window

    controls.inputLabel->setBuddy(controls.input);
    controls.viewLabel->setBuddy(controls.view);
    controls.inputLabel->setGeometry(units.toPixels(kInputLabelRect));
    controls.input->setGeometry(units.toPixels(inputRect(spec.input)));
    controls.viewLabel->setGeometry(units.toPixels(kViewLabelRect));
    controls.view->setGeometry(units.toPixels(kViewRect));
    controls.button->setGeometry(units.toPixels(kButtonRect));

    int id = spec.firstControlId;
    for (QWidget *widget : controls.widgets())
        widget->setObjectName(QString::number(id++));
    return controls;
}

QList<QWidget *> PageControls::widgets() const
{
    return {inputLabel, input, viewLabel, view, button};
}
