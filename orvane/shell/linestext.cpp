#include "linestext.h"

#include "responseview.h"
#include "runlogexport.h"

#include <QSet>

QString selectedLinesAsText(const ResponseView *view)
{
    const QList<const LogLine *> selected = view->selectedLines();
    const QSet<const LogLine *> given(selected.begin(), selected.end());
    const auto underAnother = [&given](const LogLine *line) {
        for (const LogLine *parent = line->parent(); parent; parent = parent->parent())
            if (given.contains(parent))
                return true;
        return false;
    };
    const RunLog &log = view->log();
    QString text;
    for (const LogLine *line : selected)
        if (!underAnother(line))
            addLinesAsText(*line, log.isList() ? log.columns() : 0, text);
    return text;
}
