#pragma once

#include "hostrecord.h"

#include <QStringList>

#include <vector>

// A host may name another as the one it is reached through (its router);
// parents are known by name, letter case ignored.

// The host of that name, or none.
const HostRecord *hostNamed(const std::vector<HostRecord> &hosts, const QString &name);
// The hosts child may name as its parent: every other host but those reached
// through child, so that no host is ever its own parent's parent.
QStringList parentChoices(const std::vector<HostRecord> &hosts, const QString &child);
// Forgets every parent that names no other host or closes a loop.
void dropBadParents(std::vector<HostRecord> &hosts);
