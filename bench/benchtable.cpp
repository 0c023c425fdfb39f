#include "benchtable.h"

#include <QElapsedTimer>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Figures spread(std::vector<double> values)
{
    if (values.empty())
        return {0, 0, 0};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

namespace {

double cpuMilliseconds()
{
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval &time : {usage.ru_utime, usage.ru_stime})
            total += time.tv_sec * 1e3 + time.tv_usec / 1e3;
    }
    return total;
}

} // namespace

Figures measureValue(int runs, const std::function<double()> &work)
{
    work(); // warm-up: resolver caches, neighbours, the window's first paint
    std::vector<double> values;
    for (int i = 0; i < runs; ++i)
        values.push_back(work());
    return spread(values);
}

Figures measure(int runs, const std::function<void()> &work)
{
    return measureValue(runs, [&] {
        QElapsedTimer timer;
        timer.start();
        work();
        return timer.nsecsElapsed() / 1e6;
    });
}

Figures measureCpu(int runs, const std::function<void()> &work)
{
    return measureValue(runs, [&] {
        const double before = cpuMilliseconds();
        work();
        return cpuMilliseconds() - before;
    });
}

Table::Table(const QString &csvPath) : csv_(csvPath)
{
    if (csv_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        csv_.write("case,side,method,min_ms,median_ms,max_ms\n");
}

void Table::section(const QString &title)
{
    std::printf("\n%s\n", qPrintable(title));
    std::fflush(stdout);
}

void Table::row(const QString &testCase, const QString &side, const QString &method, const Figures &figures,
                const char *unit)
{
    std::printf("  %-14s %-44s min %9.1f  median %9.1f  max %9.1f %-7s [%s]\n", qPrintable(testCase), qPrintable(side),
                figures.min, figures.median, figures.max, unit, qPrintable(method));
    std::fflush(stdout);
    csv_.write(QStringLiteral("\"%1\",\"%2\",\"%3\",%4,%5,%6\n")
                   .arg(testCase, side, method)
                   .arg(figures.min, 0, 'f', 1)
                   .arg(figures.median, 0, 'f', 1)
                   .arg(figures.max, 0, 'f', 1)
                   .toUtf8());
    csv_.flush();
}

void Table::note(const QString &text)
{
    std::printf("  %s\n", qPrintable(text));
}

QString runProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels); // what a program says on either
    process.start(program, arguments);
    process.waitForFinished(600000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
