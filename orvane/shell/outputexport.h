#pragma once

#include <QByteArray>
#include <QString>

class QTreeWidget;

// A tab's output as a file: plain text (as the view shows its lines), CSV
// (one row a line: run, depth, text and the line's record) or JSON (runs,
// their lines, each with its record). Read from the view's items and their
// records, never from display text alone.
enum class ExportFormat { Text, Csv, Json };

// The format a file name asks for by its extension, else the one chosen.
ExportFormat exportFormatFor(const QString &fileName, ExportFormat chosen);

QByteArray exportView(QTreeWidget *view, ExportFormat format);
// A text page's transcript (Finger, Whois).
QByteArray exportTranscript(const QString &transcript, ExportFormat format);
