#include "treetoolview.h"

#include "history.h"
#include "windowbridge.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {
QTreeWidgetItem *itemOf(LineId line) { return reinterpret_cast<QTreeWidgetItem *>(line); }
} // namespace

TreeToolView::TreeToolView(std::shared_ptr<WindowBridge> bridge, const PageControls &controls,
                           const QList<QIcon> &responseImages)
    : bridge_(std::move(bridge)), controls_(controls), images_(responseImages)
{
}

LineId TreeToolView::insertLine(const TreeInsertRecord &record)
{
    LineId inserted = 0;
    bridge_->call([&] {
        auto *item = record.parent ? new QTreeWidgetItem(itemOf(record.parent))
                                   : new QTreeWidgetItem(controls_.tree);
        item->setText(0, record.text);
        item->setIcon(0, images_.value(record.image));
        inserted = reinterpret_cast<LineId>(item);
    });
    return inserted;
}

void TreeToolView::setLineText(LineId line, const QString &text)
{
    bridge_->call([&] { itemOf(line)->setText(0, text); });
}

void TreeToolView::setLineImage(LineId line, int image)
{
    bridge_->call([&] { itemOf(line)->setIcon(0, images_.value(image)); });
}

void TreeToolView::expandLine(LineId line)
{
    bridge_->call([&] { itemOf(line)->setExpanded(true); });
}

void TreeToolView::setButtonEnabled(bool enabled)
{
    bridge_->call([&] { controls_.button->setEnabled(enabled); });
}

bool TreeToolView::isButtonEnabled()
{
    bool enabled = true;
    bridge_->call([&] { enabled = controls_.button->isEnabled(); });
    return enabled;
}

void TreeToolView::setButtonCaption(const QString &caption)
{
    bridge_->call([&] { controls_.button->setText(caption); });
}

void TreeToolView::addToHistory(const QString &text)
{
    bridge_->call([&] { AddToHistory(text, controls_.box); });
}

void TreeToolView::deliverLater(std::function<void()> work)
{
    bridge_->post(std::move(work));
}
