#include "pagetoolview.h"

#include "history.h"
#include "ipaddressfield.h"
#include "windowbridge.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
QTreeWidgetItem *itemOf(LineId line)
{
    return reinterpret_cast<QTreeWidgetItem *>(line);
}
} // namespace

std::atomic<qsizetype> &transcriptLimit()
{
    static std::atomic<qsizetype> limit{16 * 1024 * 1024};
    return limit;
}

void appendTranscript(QString &transcript, QPlainTextEdit *view, const QString &text)
{
    transcript += text;
    const qsizetype excess = transcript.size() - transcriptLimit();
    if (excess > 0) {
        // Whole runs go, oldest first; a run starts on a "Trying ..." line.
        qsizetype cut = transcript.indexOf(QLatin1String("\r\nTrying "), excess);
        cut = cut < 0 ? transcript.size() - text.size() : cut + 2;
        transcript = QStringLiteral("[Earlier runs were removed to keep this page within %1 MB.]\r\n")
                         .arg(transcriptLimit() / (1024 * 1024))
            + transcript.mid(cut);
        view->setPlainText(transcript);
    } else {
        QTextCursor end(view->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QString(text).remove(QLatin1Char('\r')));
    }
    view->moveCursor(QTextCursor::End);
}

ResponseLine responseLineOf(const QTreeWidgetItem *item)
{
    ResponseLine line;
    line.text = item->text(0);
    line.image = item->data(0, kImageRole).toInt();
    line.hasChildren = item->childCount() > 0;
    if (const QTreeWidgetItem *parent = item->parent())
        line.parentImage = parent->data(0, kImageRole).toInt();
    line.address = item->text(1);
    return line;
}

PageToolView::PageToolView(std::shared_ptr<WindowBridge> bridge, std::shared_ptr<MainState> state, int page,
                           const PageControls &controls, const QList<QIcon> &responseImages)
    : bridge_(std::move(bridge)), state_(std::move(state)), page_(page), controls_(controls), images_(responseImages)
{
}

void PageToolView::setImage(QTreeWidgetItem *item, int image) const
{
    item->setData(0, kImageRole, image);
    item->setIcon(0, images_.value(image));
}

LineId PageToolView::insertLine(const TreeInsertRecord &record)
{
    LineId inserted = 0;
    bridge_->call([&] {
        auto *item = record.parent ? new QTreeWidgetItem(itemOf(record.parent)) : new QTreeWidgetItem(controls_.tree);
        item->setText(0, record.text);
        setImage(item, record.image);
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
    bridge_->call([&] { setImage(itemOf(line), image); });
}

void PageToolView::setColumnText(LineId line, int column, const QString &text)
{
    bridge_->call([&] { itemOf(line)->setText(column, text); });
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

void PageToolView::setInputText(const QString &text)
{
    bridge_->call([&] { controls_.address->setText(text); });
}

void PageToolView::together(const std::function<void()> &work)
{
    // On the window thread, the requests work makes are carried out at once.
    bridge_->call(work);
}

void PageToolView::appendText(const QString &text)
{
    bridge_->call([&] { appendTranscript(state_->tools[page_].responseText, controls_.text, text); });
}
