#include "hostparents.h"

namespace {

// Whether following parents from `from` comes to `to`.
bool leadsTo(const std::vector<HostRecord> &hosts, const QString &from, const QString &to)
{
    const HostRecord *step = hostNamed(hosts, from);
    for (size_t steps = 0; step && steps <= hosts.size(); ++steps) {
        if (step->name.compare(to, Qt::CaseInsensitive) == 0)
            return true;
        step = hostNamed(hosts, step->parent);
    }
    return false;
}

} // namespace

const HostRecord *hostNamed(const std::vector<HostRecord> &hosts, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (const HostRecord &host : hosts)
        if (host.name.compare(name, Qt::CaseInsensitive) == 0)
            return &host;
    return nullptr;
}

QStringList parentChoices(const std::vector<HostRecord> &hosts, const QString &child)
{
    QStringList choices;
    for (const HostRecord &host : hosts)
        if (child.isEmpty() || !leadsTo(hosts, host.name, child))
            choices << host.name;
    return choices;
}

void dropBadParents(std::vector<HostRecord> &hosts)
{
    for (HostRecord &host : hosts) {
        if (host.parent.isEmpty())
            continue;
        const HostRecord *parent = hostNamed(hosts, host.parent);
        // A loop: its parent's chain comes back to it.
        if (!parent || parent == &host || leadsTo(hosts, parent->parent, host.name))
            host.parent.clear();
    }
}
