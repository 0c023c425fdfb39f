#include "mainapp.h"
#include "workerthreads.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    return leaveWithoutWaiting(CMainApp().start());
}
