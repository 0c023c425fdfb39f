#include "pagetoolview.h"

#include "history.h"
#include "ipaddressfield.h"
#include "responseview.h"
#include "windowbridge.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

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

} // namespace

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

ResponseLine responseLineOf(const LogLine *line)
{
    ResponseLine response;
    response.image = line->image();
    response.hasChildren = line->childCount() > 0;
    if (const LogLine *parent = line->parent())
        response.parentImage = parent->image();
    response.record = line->record();
    return response;
}

PageToolView::PageToolView(std::shared_ptr<WindowBridge> bridge, std::shared_ptr<MainState> state, int page,
                           const PageControls &controls)
    : bridge_(std::move(bridge)), state_(std::move(state)), shown_(std::make_shared<Shown>(Shown{controls, page, {}}))
{
}

LineId PageToolView::insertLine(const TreeInsertRecord &record)
{
    if (!shown_->controls.tree)
        return 0; // a text page shows its transcript alone
    const LineId handle = ++lastHandle_;
    bridge_->send([shown = shown_, record] {
        LogLine *inserted = shown->controls.tree->log().insertLine(shown->lineOf(record.parent), record.text,
                                                                   record.image, record.record);
        shown->lines.push_back(inserted);
    });
    if (++insertsAhead_ >= kInsertsAhead) {
        insertsAhead_ = 0;
        bridge_->call([] {});
    }
    return handle;
}

void PageToolView::setLineText(LineId line, const QString &text)
{
    setColumnText(line, 0, text);
}

void PageToolView::setLineImage(LineId line, int image)
{
    bridge_->send([shown = shown_, line, image] { shown->controls.tree->log().setImage(shown->lineOf(line), image); });
}

void PageToolView::setLineRecord(LineId line, const LineRecord &record)
{
    if (!line)
        return;
    bridge_->send(
        [shown = shown_, line, record] { shown->controls.tree->log().setRecord(shown->lineOf(line), record); });
}

void PageToolView::setColumnText(LineId line, int column, const QString &text)
{
    bridge_->send([shown = shown_, line, column, text] {
        shown->controls.tree->log().setText(shown->lineOf(line), column, text);
    });
}

void PageToolView::expandLine(LineId line)
{
    bridge_->send([shown = shown_, line] { shown->controls.tree->openLine(shown->lineOf(line)); });
}

void PageToolView::runEvent(RunEvent event, const QString &target)
{
    switch (event) {
    case RunEvent::Started: bridge_->send([button = shown_->controls.button] { button->setEnabled(false); }); break;
    case RunEvent::Stoppable: offerButton(QStringLiteral("Stop"), true); break;
    case RunEvent::TargetTaken:
        bridge_->send([shown = shown_, target] { AddToHistory(target, shown->controls.box); });
        break;
    case RunEvent::Ended: offerButton(QString::fromLatin1(toolEntry(shown_->page).buttonCaption), false); break;
    }
}

void PageToolView::offerButton(const QString &caption, bool stops)
{
    bridge_->send([shown = shown_, state = state_, caption, stops] {
        if (shown->controls.tree)
            shown->controls.tree->log().announcePending(); // the run's lines are all there when the button changes
        state->tools[shown->page].stopOffered = stops ? 1 : 0;
        shown->controls.button->setText(caption);
        shown->controls.button->setEnabled(true);
    });
}

void PageToolView::together(const std::function<void()> &work)
{
    // On the window thread, the requests work makes are carried out at once.
    bridge_->call(work);
}

void PageToolView::appendText(const QString &text)
{
    bridge_->call([&] { appendTranscript(state_->tools[shown_->page].responseText, shown_->controls.text, text); });
}
