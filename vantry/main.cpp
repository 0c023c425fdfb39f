#include "monitorapp.h"
#include "workerthreads.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int result = CMonitorApp().run();
    // Checks still waiting for an answer keep what they use alive, but must
    // not see the process tear down around them; nothing is left to save.
    if (liveWorkerThreads() > 0) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
