#include "monitorapp.h"
#include "terminationsignals.h"
#include "workerthreads.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    TerminationSignals::catchFromNow(); // before anything that takes time
    QApplication application(argc, argv);
    // Checks still under way keep what they use alive; nothing is left to save.
    return leaveWithoutWaiting(CMonitorApp().run());
}
