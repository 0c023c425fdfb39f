#pragma once

#include "icmpbinding.h"

#include <QString>

class QWidget;

// A program's start-up step: loads the ICMP library (chosen, or else the one
// found from the program's folder) and, when that fails, says why with a
// stop icon. False when the program cannot go on.
bool loadIcmpOrSay(const QString &chosen, IcmpFunctions &icmp, QWidget *parent = nullptr);
