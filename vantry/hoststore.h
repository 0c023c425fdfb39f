#pragma once

#include "hostrecord.h"
#include "safesettingsfile.h"

#include <vector>

// Vantry's settings ("Quorvel"/"Vantry"): the hosts and the run state in
// section "Options", the Details window's placement in "Window" and its
// column widths in "List". Every value is written the moment it changes.
class HostStore {
public:
    HostStore();

    // The stored hosts, brought into the table's limits (at most 100 hosts,
    // texts cut to 80 characters, numbers into the dialogs' ranges), every
    // one without a result yet.
    std::vector<HostRecord> loadHosts();
    bool loadRunning(); // absent: started
    void saveRunning(bool running);

    // A host added as host number, the table now counting count hosts.
    void saveAdded(int count, int number, const HostRecord &host);
    // A host's settings other than its name.
    void saveEdited(int number, const HostRecord &host);
    // After a removal: section "Options" written afresh in the new numbering.
    // The run state stays as it was.
    void rewriteHosts(const std::vector<HostRecord> &hosts);

    int readNumber(const QString &section, const QString &name, int fallback);
    void writeNumbers(const QString &section, const std::vector<std::pair<QString, int>> &values);

private:
    std::unique_ptr<QSettings> openForWriting();

    SafeSettingsFile file_;
};
