#pragma once

#include <QByteArray>
#include <QString>

class HopWatch;
class LogLine;
class RunLog;

// A page's results as a file: plain text (as the view shows its lines), CSV
// (one row a line: run, depth, text and the line's record) or JSON (runs,
// their lines, each with its record). Read from the run log's lines and
// records; the window's Save As and the report mode write the same.
enum class ExportFormat { Text, Csv, Json };

// The format a file name asks for by its extension, else the one chosen.
ExportFormat exportFormatFor(const QString &fileName, ExportFormat chosen);

QByteArray exportLog(const RunLog &log, ExportFormat format);
// A page's log as its page saves it: the Scanner's one row per address, the
// others' every line.
QByteArray exportPageLog(int page, const RunLog &log, ExportFormat format);
// A text page's transcript (Finger, Whois).
QByteArray exportTranscript(const QString &transcript, ExportFormat format);

// What a page shows the user, of which one is saved: a watched route's table
// while it is shown, else a text page's transcript, else the page's run log.
struct PageOutput {
    const HopWatch *watch = nullptr;
    const QString *transcript = nullptr;
    const RunLog *log = nullptr;
};
QByteArray exportPageOutput(int page, const PageOutput &shown, ExportFormat format);

// One line's own text; a list row's columns (listColumns > 0) separated by tabs.
QString lineText(const LogLine &line, int listColumns);
// A line and every line under it as text: a tree's indented two blanks a
// level, a list's columns separated by tabs.
void addLinesAsText(const LogLine &line, int listColumns, QString &text);

// One CSV field: quoted when it holds a comma, a quote or a line end; text
// that a spreadsheet would take for a formula gets a leading apostrophe.
QString csvField(const QString &text);
