#include "pagetoolview.h"

#include "history.h"
#include "ipaddressfield.h"
#include "windowbridge.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QBasicTimer>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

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

namespace {

// A helper kept as a named child of the view it serves, made on first use
// (or, with make false, only found).
template <typename Helper, typename View> Helper *helperOf(View *view, bool make = true)
{
    if (QObject *found = view->template findChild<QObject *>(Helper::kName, Qt::FindDirectChildrenOnly))
        return static_cast<Helper *>(found);
    return make ? new Helper(view) : nullptr;
}

// Brings text into a transcript view a slice of lines per turn of the event
// loop: a view spends microseconds on every line it takes, so millions of
// short lines at once would freeze the window for many seconds.
class TranscriptFeed : public QObject {
public:
    static constexpr qsizetype kLinesPerTurn = 20000;

    // Text to show after what is shown (or, with replace, instead of it).
    void add(const QString &text, bool replace)
    {
        if (replace) {
            view_->clear();
            pending_.clear();
        }
        pending_ += text;
        if (!scheduled_)
            feed();
    }

    static inline const QString kName = QStringLiteral("transcriptFeed");
    explicit TranscriptFeed(QPlainTextEdit *view) : QObject(view), view_(view) { setObjectName(kName); }

private:
    void feed()
    {
        scheduled_ = false;
        qsizetype cut = 0;
        for (qsizetype lines = 0; lines < kLinesPerTurn && cut < pending_.size(); ++lines) {
            const qsizetype lineEnd = pending_.indexOf(QLatin1Char('\n'), cut);
            cut = lineEnd < 0 ? pending_.size() : lineEnd + 1;
        }
        QTextCursor end(view_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(pending_.left(cut));
        pending_.remove(0, cut);
        view_->moveCursor(QTextCursor::End);
        if (!pending_.isEmpty()) {
            scheduled_ = true;
            QTimer::singleShot(0, this, &TranscriptFeed::feed);
        }
    }

    QPlainTextEdit *view_;
    QString pending_;
    bool scheduled_ = false;
};

// New lines join their tree in batches, a few dozen times a second: a shown
// tree lays out and repaints all its visible rows once per turn of the event
// loop that changed it, so lines joining one by one would cost in proportion
// to the lines already shown. A line's identity is its item from the start;
// until it joins, changes to it cost the view nothing.
class PendingLines : public QObject {
public:
    static constexpr int kJoinEveryMs = 25;
    static inline const QString kName = QStringLiteral("pendingLines");
    explicit PendingLines(QTreeWidget *tree) : QObject(tree), tree_(tree) { setObjectName(kName); }

    void add(QTreeWidgetItem *item, QTreeWidgetItem *parent)
    {
        // Under a line that waits itself, it joins with that line.
        if (parent && !parent->treeWidget()) {
            parent->addChild(item);
            return;
        }
        waiting_.append(Waiting{item, parent});
        if (!timer_.isActive())
            timer_.start(kJoinEveryMs, this);
    }

    void join()
    {
        timer_.stop();
        const QList<Waiting> waiting = std::exchange(waiting_, {});
        for (qsizetype i = 0; i < waiting.size();) {
            QTreeWidgetItem *parent = waiting[i].parent;
            QList<QTreeWidgetItem *> items;
            for (; i < waiting.size() && waiting[i].parent == parent; ++i)
                items.append(waiting[i].item);
            if (!parent) {
                tree_->addTopLevelItems(items);
                for (QTreeWidgetItem *top : items)
                    openWithFirstResult(top, 0);
                continue;
            }
            const int before = parent->childCount();
            parent->addChildren(items);
            if (!parent->parent())
                openWithFirstResult(parent, before);
        }
    }

protected:
    void timerEvent(QTimerEvent *) override { join(); }

private:
    struct Waiting {
        QTreeWidgetItem *item;
        QTreeWidgetItem *parent;
    };

    // A run's first result opens its top line, so each line is seen as it
    // lands; one the user closed stays closed.
    static void openWithFirstResult(QTreeWidgetItem *top, int childrenBefore)
    {
        if (childrenBefore == 0 && top->childCount() > 0 && !top->data(0, kClosedByUserRole).toBool())
            top->setExpanded(true);
    }

    QTreeWidget *tree_;
    QList<Waiting> waiting_;
    QBasicTimer timer_;
};

} // namespace

void joinPendingLines(QTreeWidget *tree)
{
    if (PendingLines *pending = helperOf<PendingLines>(tree, false))
        pending->join();
}

void appendTranscript(QString &transcript, QPlainTextEdit *view, const QString &text)
{
    transcript += text;
    const qsizetype excess = transcript.size() - transcriptLimit();
    if (excess <= 0) {
        helperOf<TranscriptFeed>(view)->add(QString(text).remove(QLatin1Char('\r')), false);
        return;
    }
    // Whole runs go, oldest first; a run starts on a "Trying ..." line.
    qsizetype cut = transcript.indexOf(QLatin1String("\r\nTrying "), excess);
    cut = cut < 0 ? transcript.size() - text.size() : cut + 2;
    transcript = QStringLiteral("[Earlier runs were removed to keep this page within %1 MB.]\r\n")
                     .arg(transcriptLimit() / (1024 * 1024))
        + transcript.mid(cut);
    helperOf<TranscriptFeed>(view)->add(QString(transcript).remove(QLatin1Char('\r')), true);
}

ResponseLine responseLineOf(const QTreeWidgetItem *item)
{
    ResponseLine line;
    line.image = item->data(0, kImageRole).toInt();
    line.hasChildren = item->childCount() > 0;
    if (const QTreeWidgetItem *parent = item->parent())
        line.parentImage = parent->data(0, kImageRole).toInt();
    line.record = item->data(0, kRecordRole).value<LineRecord>();
    return line;
}

PageToolView::PageToolView(std::shared_ptr<WindowBridge> bridge, std::shared_ptr<MainState> state, int page,
                           const PageControls &controls, const QList<QIcon> &responseImages, ResultFeed *feed)
    : bridge_(std::move(bridge)), state_(std::move(state)), page_(page), controls_(controls), images_(responseImages),
      feed_(feed)
{
}

void PageToolView::setImage(QTreeWidgetItem *item, int image) const
{
    item->setData(0, kImageRole, image);
    item->setIcon(0, images_.value(image));
}

void PageToolView::setRecord(QTreeWidgetItem *item, const LineRecord &record) const
{
    item->setData(0, kRecordRole, QVariant::fromValue(record));
}

LineId PageToolView::insertLine(const TreeInsertRecord &record)
{
    LineId inserted = 0;
    if (!controls_.tree)
        return inserted; // a text page shows its transcript alone
    bridge_->call([&] {
        // Built whole before it joins the tree: each change to a shown item
        // costs the view a search through its rows.
        auto *item = new QTreeWidgetItem;
        item->setText(0, record.text);
        setImage(item, record.image);
        setRecord(item, record.record);
        helperOf<PendingLines>(controls_.tree)->add(item, record.parent ? itemOf(record.parent) : nullptr);
        inserted = reinterpret_cast<LineId>(item);
        if (feed_)
            emit feed_->recordLanded(page_, inserted, record.record);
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

void PageToolView::setLineRecord(LineId line, const LineRecord &record)
{
    if (!line)
        return;
    bridge_->call([&] {
        setRecord(itemOf(line), record);
        if (feed_)
            emit feed_->recordLanded(page_, line, record);
    });
}

void PageToolView::setColumnText(LineId line, int column, const QString &text)
{
    bridge_->call([&] { itemOf(line)->setText(column, text); });
}

void PageToolView::expandLine(LineId line)
{
    bridge_->call([&] {
        joinPendingLines(controls_.tree);
        QTreeWidgetItem *item = itemOf(line);
        if (!item->data(0, kClosedByUserRole).toBool())
            item->setExpanded(true);
    });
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

void PageToolView::setCaption(const QString &caption, bool stops)
{
    bridge_->call([&] {
        if (controls_.tree)
            joinPendingLines(controls_.tree); // the run's lines are all there when the button changes
        state_->tools[page_].stopOffered = stops ? 1 : 0;
        controls_.button->setText(caption);
    });
}

void PageToolView::offerStop()
{
    setCaption(QStringLiteral("Stop"), true);
}

void PageToolView::offerStart(const QString &caption)
{
    setCaption(caption, false);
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
