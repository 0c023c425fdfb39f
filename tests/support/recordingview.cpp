#include "recordingview.h"

#include <QMutexLocker>

LineId RecordingView::insertLine(const TreeInsertRecord &record)
{
    lines.append({record.parent, record.text, record.image, false, {}, record.record});
    if (onInsert)
        onInsert(lines.last());
    return static_cast<LineId>(lines.size());
}

QStringList RecordingView::childTexts(LineId parent) const
{
    QStringList texts;
    for (const Line &line : lines)
        if (line.parent == parent)
            texts.append(line.text);
    return texts;
}

QString RecordingView::dump() const
{
    QString text;
    std::function<void(LineId, int)> walk = [&](LineId parent, int depth) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].parent != parent)
                continue;
            text += QString(depth * 2, QLatin1Char(' ')) + QString::number(lines[i].image) + QLatin1Char(' ')
                + lines[i].text + QLatin1Char('\n');
            walk(static_cast<LineId>(i + 1), depth + 1);
        }
    };
    walk(0, 0);
    return text;
}

void RecordingView::deliverLater(std::function<void()> work)
{
    QMutexLocker lock(&deliveredMutex);
    delivered.append(std::move(work));
}

void RecordingView::runDelivered()
{
    QList<std::function<void()>> work;
    {
        QMutexLocker lock(&deliveredMutex);
        work.swap(delivered);
    }
    for (const auto &item : work)
        item();
}
