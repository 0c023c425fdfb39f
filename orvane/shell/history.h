#pragma once

#include <QString>

class QComboBox;

// Puts an accepted target at the top of a page's history: a repeat (ignoring
// case) moves up, written as the new text; a full list drops its oldest entry.
void AddToHistory(const QString &text, QComboBox *box);
