// The cost of a large text answer (Finger, Whois): the worker turning what
// came into transcript text, and the window showing it. Short lines are the
// hard case: 8 MB of "ab\n" is 2.8 million lines.
#include "pagetoolview.h"
#include "safetext.h"

#include <QApplication>
#include <QTextDocument>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString asTranscript(const QByteArray &answer)
{
    QString transcript;
    qsizetype start = 0;
    for (qsizetype end; (end = answer.indexOf('\n', start)) >= 0; start = end + 1)
        transcript += textFromPeer(answer.mid(start, end - start)) + QStringLiteral("\r\n");
    return transcript;
}

void report(const char *what, std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-32s min %6lld  median %6lld  max %6lld ms\n", what, static_cast<long long>(times.front()),
                static_cast<long long>(times[times.size() / 2]), static_cast<long long>(times.back()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QByteArray answer;
    for (int line = 0; line < 8 * 1024 * 1024 / 3; ++line)
        answer += "ab\n";
    std::vector<qint64> worker, window, shown;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const QString transcript = asTranscript(answer);
        worker.push_back(clock.restart());
        QPlainTextEdit view;
        QString kept;
        appendTranscript(kept, &view, transcript);
        window.push_back(clock.restart()); // the window's thread is held this long at once
        while (view.document()->characterCount() <= kept.size() - kept.count(QLatin1Char('\r')))
            QCoreApplication::processEvents();
        shown.push_back(clock.elapsed());
    }
    report("worker: 8 MB of short lines", worker);
    report("window: held at once", window);
    report("window: all shown, in slices", shown);
    return 0;
}
