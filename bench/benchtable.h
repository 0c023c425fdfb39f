// What the benchmarks share: repeated measurements, the table they print and
// write as CSV, and the system's own tools run as whole processes.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

struct Figures {
    double min, median, max;
};

// Min, median and max of values (zeros for none).
Figures spread(std::vector<double> values);
// After one warm-up run, runs timed runs of work: wall milliseconds.
Figures measure(int runs, const std::function<void()> &work);
// The same in CPU milliseconds of this process (every thread) plus its
// children (processes it waited for).
Figures measureCpu(int runs, const std::function<void()> &work);
// The same of a figure work gives back itself (a rate, say).
Figures measureValue(int runs, const std::function<double()> &work);

// The table on standard output and the same rows in a CSV file (columns
// case, side, method, min_ms, median_ms, max_ms; a row's unit may differ,
// its method says so).
class Table {
public:
    explicit Table(const QString &csvPath);
    void section(const QString &title);
    void row(const QString &testCase, const QString &side, const QString &method, const Figures &figures,
             const char *unit = "ms");
    void note(const QString &text);

private:
    QFile csv_;
};

// Runs a program to its end; its standard output.
QString runProcess(const QString &program, const QStringList &arguments);
