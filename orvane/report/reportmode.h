#pragma once

#include <QStringList>

// One tool run from the command line with no window and no display: the
// stored options apply, and what the window would show is printed in one of
// Save As's formats. Returns the exit status: 0 when the target answered,
// 1 when it did not, 2 for bad input or usage (with one line on standard
// error). Ctrl+C stops the run and still prints what it gathered.
int runReport(const QStringList &arguments);
