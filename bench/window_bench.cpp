// Trace, Scanner and Services in the lab's client (bench/run-lab-bench.sh),
// through the real window on the offscreen platform.
//
//   window_bench [RUNS]   (default 3; the sweeps and traces run three times that)
//
// Orvane's figures run from the press of Start (or Check) to the button
// coming back, in-process, with the event loop running. traceroute, fping and
// nmap are timed as whole processes; fping's start-up alone is shown beside it.

#include "lab.h"
#include "windowdriver.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include "ipaddressfield.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figures {
    double min, median, max;
};

Figures measure(int runs, const std::function<void()> &work)
{
    work(); // warm-up: resolver caches, ARP, the window's first paint
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2], times.back()};
}

void report(const char *what, const Figures &figures, double divisor = 1)
{
    std::printf("%-44s min %10.1f  median %10.1f  max %10.1f ms\n", what, figures.min / divisor,
                figures.median / divisor, figures.max / divisor);
}

std::function<void()> command(const QString &program, const QStringList &arguments)
{
    return [=] {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(600000);
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (!insideLabClient()) {
        std::fprintf(stderr, "run me inside the lab: bench/run-lab-bench.sh\n");
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    WindowDriver driver;
    if (!driver.open())
        return 1;
    OptionValues &options = driver.window().state().options;

    options.pingTrace.pingTimeout = 1;
    options.pingTrace.numberOfHops = 20;
    options.pingTrace.traceParallel = 16;
    int hopsFound = 0;
    const auto trace = [&] {
        QTreeWidgetItem *top = driver.runToEnd(PageTrace, QString::fromLatin1(lab::kSilentServer));
        hopsFound = top ? top->childCount() : 0;
        driver.window().ClearAllPages();
    };
    std::printf("Trace: to the silent %s, 20 hops, timeout 1 s, %d runs after a warm-up\n", lab::kSilentServer,
                runs * 3);
    report("Orvane Trace, 16 probes at once", measure(runs * 3, trace));
    std::printf("  hop lines: %d\n", hopsFound);
    report("traceroute -I -w1 -m20",
           measure(runs * 3, command("traceroute", {"-I", "-w1", "-m20", QString::fromLatin1(lab::kSilentServer)})));
    std::printf("\n");

    options.scanner.enabled = true;
    options.scanner.ascending = true;
    options.scanner.timeout = 1;
    options.scanner.retries = 0;
    QStringList alive;
    const auto sweep = [&] {
        driver.window().ClearAllPages();
        driver.window().SelectPage(PageScanner);
        driver.page(PageScanner).address->setText(QStringLiteral("198.18.3.1"));
        // Stops by itself at .255; .255 is the subnet's broadcast, as fping's range ends at .254.
        QTest::mouseClick(driver.page(PageScanner).button, Qt::LeftButton);
        driver.waitForEnd(PageScanner, 3600000);
        alive.clear();
        QTreeWidget *list = driver.page(PageScanner).tree;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(2) == QLatin1String("Host is alive"))
                alive << list->topLevelItem(i)->text(1);
    };
    std::printf("Scanner: 198.18.3.1 up to .255, status checks, timeout 1 s, retries 0, %d runs after a warm-up\n",
                runs);
    options.scanner.parallel = 255;
    report("Orvane Scanner, 255 at once", measure(runs * 3, sweep));
    std::printf("  alive: %s\n", qPrintable(alive.join(QLatin1Char(' '))));
    report("fping -g 198.18.3.1 198.18.3.254 -t1000 -r0",
           measure(runs * 3, command("fping", {"-q", "-g", "198.18.3.1", "198.18.3.254", "-t", "1000", "-r", "0"})));
    report("fping start-up alone (fping -v)", measure(runs * 3, command("fping", {"-v"})));
    if (!QStandardPaths::findExecutable(QStringLiteral("nmap")).isEmpty())
        report("nmap -sn -n -PE 198.18.3.1-254",
               measure(runs * 3, command("nmap", {"-sn", "-n", "-PE", "198.18.3.1-254"})));

    options.pingTrace.pingTimeout = 1;
    options.services.services = defaultServices();
    const auto check = [&] {
        driver.runToEnd(PageServices, QString::fromLatin1(lab::kServer));
        driver.window().ClearAllPages();
    };
    std::printf("\nServices: the 14 default services on %s, %d runs after a warm-up\n", lab::kServer, runs * 5);
    report("Orvane Services, per service (Check to back)", measure(runs * 5, check), 14);
    driver.close();
    return 0;
}
