#pragma once

#include <QString>

// This computer's host name; empty when the system will not say.
QString readLocalHostName();
