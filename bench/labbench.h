// What the lab's window benchmarks share: the window, the table, the runs.
#pragma once

#include "benchtable.h"
#include "windowdriver.h"

#include <QFile>
#include <QStandardPaths>

#include <functional>
#include <utility>
#include <vector>

inline long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Everything a case needs.
struct Bench {
    WindowDriver &driver;
    Table &table;
    int runs;
    OptionValues &options() { return driver.window().state().options; }

    // A system tool as a whole process beside Orvane, and its start-up alone.
    void external(const QString &testCase, const QString &program, const QStringList &arguments,
                  const QStringList &startUp, int times)
    {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            table.note(program + QStringLiteral(" is not installed"));
            return;
        }
        table.row(testCase, program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')), QStringLiteral("process"),
                  measure(times, [&] { runProcess(program, arguments); }));
        table.row(testCase, program + QStringLiteral(" start-up"), QStringLiteral("process"),
                  measure(times, [&] { runProcess(program, startUp); }));
    }

    Figures orvaneRun(int page, const QString &target, int times)
    {
        return measure(times, [&] {
            driver.runToEnd(page, target);
            driver.window().ClearAllPages();
        });
    }
};

using Case = std::function<void(Bench &)>;
using NamedCases = std::vector<std::pair<QString, Case>>;

// Trace's watch of a route: its processor time, memory and figures.
NamedCases watchCases();
