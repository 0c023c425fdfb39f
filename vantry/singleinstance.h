#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One Vantry per settings file: a lock file beside it, held for the
// life of the process. A lock left by a killed instance is stale and taken over.
class SingleInstance {
public:
    enum State {
        Acquired,
        HeldByAnother, // another Vantry runs on the same settings
        Unavailable,   // no lock can be made beside the settings (a read-only folder)
    };

    SingleInstance();
    State state() const { return state_; }
    // Where the lock is kept.
    QString folder() const { return folder_; }

private:
    std::unique_ptr<QLockFile> lock_;
    QString folder_;
    State state_ = Unavailable;
};
