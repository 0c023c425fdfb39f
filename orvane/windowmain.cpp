#include "mainapp.h"
#include "terminationsignals.h"
#include "workerthreads.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything that takes time: a logout at any moment closes the
    // window the normal way, saving the settings.
    TerminationSignals::catchFromNow();
    QApplication application(argc, argv);
    return leaveWithoutWaiting(CMainApp().start());
}
