#include "pagetoolview.h"

#include "history.h"
#include "windowbridge.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
QTreeWidgetItem *itemOf(LineId line) { return reinterpret_cast<QTreeWidgetItem *>(line); }
} // namespace

PageToolView::PageToolView(std::shared_ptr<WindowBridge> bridge, const PageControls &controls,
                           const QList<QIcon> &responseImages)
    : bridge_(std::move(bridge)), controls_(controls), images_(responseImages)
{
}

LineId PageToolView::insertLine(const TreeInsertRecord &record)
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

void PageToolView::setLineText(LineId line, const QString &text)
{
    bridge_->call([&] { itemOf(line)->setText(0, text); });
}

void PageToolView::setLineImage(LineId line, int image)
{
    bridge_->call([&] { itemOf(line)->setIcon(0, images_.value(image)); });
}

void PageToolView::expandLine(LineId line)
{
    bridge_->call([&] { itemOf(line)->setExpanded(true); });
}

void PageToolView::setButtonEnabled(bool enabled)
{
    bridge_->call([&] { controls_.button->setEnabled(enabled); });
}

bool PageToolView::isButtonEnabled()
{
    bool enabled = true;
    bridge_->call([&] { enabled = controls_.button->isEnabled(); });
    return enabled;
}

void PageToolView::setButtonCaption(const QString &caption)
{
    bridge_->call([&] { controls_.button->setText(caption); });
}

void PageToolView::addToHistory(const QString &text)
{
    bridge_->call([&] { AddToHistory(text, controls_.box); });
}

void PageToolView::deliverLater(std::function<void()> work)
{
    bridge_->post(std::move(work));
}

void PageToolView::showText(const QString &text)
{
    bridge_->call([&] {
        controls_.text->setPlainText(text);
        controls_.text->moveCursor(QTextCursor::End);
    });
}
