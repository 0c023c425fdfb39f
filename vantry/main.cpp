#include "monitorapp.h"
#include "workerthreads.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Checks still under way keep what they use alive; nothing is left to save.
    return leaveWithoutWaiting(CMonitorApp().run());
}
