// Trace and Lookup against the system's own tools, inside the lab's client
// (bench/run-lab-bench.sh). Each figure is the median wall time of 15 runs.
// Goals: Trace at most 1.2 x "traceroute -I -N1", Lookup at most 1.2 x getent.

#include "lab.h"
#include "recordedrun.h"
#include "resolver.h"
#include "tracetool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 15;

double medianMilliseconds(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::function<void()> command(const QString &program, const QStringList &arguments)
{
    return [=] {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
    };
}

void report(const char *what, double ours, const char *other, double theirs)
{
    std::printf("%-8s %8.2f ms   %-28s %8.2f ms   ratio %.2f\n", what, ours, other, theirs, ours / theirs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!insideLabClient()) {
        std::fprintf(stderr, "run me inside the lab: bench/run-lab-bench.sh\n");
        return 1;
    }
    const QString server = QString::fromLatin1(lab::kServerName);
    RecordedRun check;
    check.run(runTraceTool, server);
    if (check.view.childTexts(1).size() != 3) {
        std::fprintf(stderr, "the trace did not find three hops:\n%s", qPrintable(check.view.dump()));
        return 1;
    }
    const double trace = medianMilliseconds([&] { RecordedRun().run(runTraceTool, server); });
    const double traceroute = medianMilliseconds(command("traceroute", {"-I", "-N1", "-q1", server}));
    const double tracepath = medianMilliseconds(command("tracepath", {server}));
    const double lookup = medianMilliseconds([&] { lookUpHost(QString::fromLatin1(lab::kAliasName)); });
    const double getent = medianMilliseconds(command("getent", {"ahosts", QString::fromLatin1(lab::kAliasName)}));
    report("Trace", trace, "traceroute -I -N1 -q1", traceroute);
    report("Trace", trace, "tracepath", tracepath);
    report("Lookup", lookup, "getent ahosts", getent);
    return 0;
}
