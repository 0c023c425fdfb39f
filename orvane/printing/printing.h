#pragma once

#include <QString>

class QPlainTextEdit;
class QPrinter;
class QTreeView;

// The three print routines. Each prints onto a printer the user has already
// chosen (the caller shows the print dialog), in screen pixels as logical
// units, with the title, "Page %d of %d" and the date and time on every page.
// The on-screen view is left exactly as it was; what workers add while a job
// runs waits for it, so a job prints one consistent state.

// A response tree as it looks: the lines in display order (collapsed
// branches left out), with their pictures and indentation. Document "Tree".
void PrintTree(QTreeView *view, const QString &title, QPrinter &printer);

// The Scanner list with its column titles and widths. Document "List".
void PrintList(QTreeView *view, const QString &title, QPrinter &printer);

// How many rows of a tree (or list) one printed page holds on this printer.
int rowsPerPrintedPage(const QTreeView *view, const QPrinter &printer, bool list);

// How many transcript lines one printed page holds on this printer.
int linesPerPrintedPage(const QPlainTextEdit *view, const QPrinter &printer);

// A text page's transcript (lines split at line feeds, cut before a carriage
// return), paginated by the printer font's line height. Document "Finger".
void PrintTextView(QPlainTextEdit *view, const QString &text, const QString &title, QPrinter &printer);
