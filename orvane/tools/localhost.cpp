#include "localhost.h"

#include <unistd.h>

QString readLocalHostName()
{
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}
