#pragma once

#include "hostrecord.h"
#include "safesettingsfile.h"

#include <QStringList>

#include <functional>
#include <vector>

// What start-up reads: the hosts, then the run state.
struct StoredMonitor {
    std::vector<HostRecord> hosts;
    bool running = true;
    QDateTime allMutedUntil; // every host's alerts wait until then ("Muted Until")
    QStringList notLoaded;   // names of stored hosts past the limit, left in the file
    QStringList duplicates;  // names stored again after their first entry, left in the file unwatched
};

// A number by its section and name ("Window/Show State").
struct StoredNumber {
    QString key;
    int value = 0;
};

// Vantry's settings ("Quorvel"/"Vantry"): the hosts and the run state in
// section "Options", the Details window's placement in "Window" and its
// column widths in "List". Every value is written the moment it changes.
class HostStore {
public:
    HostStore();

    // Called with a message the first time a write fails in this run (a full
    // disk, a read-only folder): which file, and the system's reason.
    void onFirstFailure(std::function<void(const QString &message)> said) { said_ = std::move(said); }

    // The stored hosts, brought into the table's limits (at most 100 hosts,
    // texts cut to 80 characters, numbers into the dialogs' ranges), every
    // one without a result yet; and the run state (absent: started). Hosts
    // past the limit stay in the file as they are, after the table's hosts,
    // through every later write; so do a name's entries after its first.
    StoredMonitor load();
    QString fileName() const;
    // No settings file was there when load() read: a new install.
    bool newInstall() const { return newInstall_; }
    void saveRunning(bool running);
    void saveAllMuted(const QDateTime &until);

    // A host added as host number, the table now counting count hosts.
    void saveAdded(int count, int number, const HostRecord &host);
    // A host's settings other than its name.
    void saveEdited(int number, const HostRecord &host);
    // A host's mute ("Host N Muted Until"), removed when until is invalid.
    void saveMuted(int number, const QDateTime &until);
    // After a removal: section "Options" written afresh in the new numbering.
    // The run state stays as it was.
    void rewriteHosts(const std::vector<HostRecord> &hosts);

    // Each number's stored value, where there is one, in place of the default it holds.
    void readNumbers(std::vector<StoredNumber> &numbers);
    void writeNumbers(const std::vector<StoredNumber> &numbers);
    // Values by key ("Section/Name") in one read, invalid where none is
    // stored; and values written in one save.
    QList<QVariant> readValues(const QStringList &keys);
    void writeValues(const QList<std::pair<QString, QVariant>> &values);

private:
    StoredMonitor loadStored();
    void setDuplicatesAside(const QSettings &settings, StoredMonitor &stored);
    // The hosts past the limit, as stored, written again after the first
    // `after` hosts; the stored count then covers them too.
    void writeBeyondLimit(QSettings &settings, int after) const;
    // One write: opened, changed, saved, and a failure said once.
    void write(const std::function<void(QSettings &)> &change);

    SafeSettingsFile file_;
    std::function<void(const QString &)> said_;
    bool failed_ = false;
    bool newInstall_ = false;
    QList<QList<std::pair<QString, QVariant>>> beyondLimit_; // each host's fields and values
};
