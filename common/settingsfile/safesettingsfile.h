#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// A program's settings file in the user's settings store, never left
// half-written: every sync goes to a temporary file that is renamed into
// place. A damaged file still gives what can be read from it (the rest takes
// its defaults) and is kept aside as
// "<name>.bad" when the next write replaces it, earlier damaged copies moving
// on to "<name>.bad.1" up to "<name>.bad.4".
class SafeSettingsFile {
public:
    SafeSettingsFile(const QString &organization, const QString &application);

    std::unique_ptr<QSettings> open() const;

    // Opens the file for the loading at start-up and remembers whether it is
    // damaged; what can be read of it is read all the same.
    std::unique_ptr<QSettings> openForLoading();
    bool damaged() const { return damaged_; }

    // Writes what settings holds; empty when it is saved, else why not, in
    // the system's words ("No space left on device"). The old file stays whole.
    QString save(QSettings &settings) const;

    // Call before writing: moves a damaged file aside and starts the new one
    // with everything that could be read from it.
    void setAsideIfDamaged();

private:
    QString organization_;
    QString application_;
    bool damaged_ = false;
};
