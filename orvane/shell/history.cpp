#include "history.h"

#include "settingsstore.h"

#include <QComboBox>

void AddToHistory(const QString &text, QComboBox *box)
{
    const QString entry = text.trimmed();
    if (box->count() > 0) {
        const int same = box->findText(entry, Qt::MatchFixedString); // case-insensitive
        if (same >= 0)
            box->removeItem(same);
        else if (box->count() >= kMaxHistoryEntries)
            box->removeItem(box->count() - 1);
    }
    box->insertItem(0, entry);
    box->setCurrentIndex(0);
}
