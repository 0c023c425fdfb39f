#include "icmpstartup.h"

#include "messages.h"

#include <QCoreApplication>

bool loadIcmpOrSay(const QString &chosen, IcmpFunctions &icmp, QWidget *parent)
{
    const std::string path =
        chosen.isEmpty() ? icmpLibraryPath(QCoreApplication::applicationDirPath().toStdString()) : chosen.toStdString();
    switch (loadIcmpLibrary(path, icmp)) {
    case IcmpLoadResult::Loaded: return true;
    case IcmpLoadResult::LibraryMissing:
        showMessage(parent, QStringLiteral("Unable to locate ICMP.DLL!"), QMessageBox::Critical);
        break;
    case IcmpLoadResult::FunctionMissing:
        showMessage(parent, QStringLiteral("Unable to locate required API functions!"), QMessageBox::Critical);
        break;
    }
    return false;
}
