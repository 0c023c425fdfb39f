#pragma once

#include <QString>

class ResponseView;

// The view's selected lines, each with every line under it (a line under
// another selected one comes once), in the order shown: the Copy command's
// text. A tree's lines are indented two blanks a level, a list's columns
// separated by tabs.
QString selectedLinesAsText(const ResponseView *view);
