#include "mainapp.h"
#include "workerthreads.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int result = CMainApp().start();
    // A worker still waiting on the network must not see the process tear down
    // around it; the settings are already saved, so leave at once.
    if (liveWorkerThreads() > 0) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}
