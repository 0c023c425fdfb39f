#pragma once

#include <QLockFile>

#include <memory>

// One Vantry per settings file: a lock file beside it, held for the
// life of the process. A lock left by a killed instance is stale and taken over.
class SingleInstance {
public:
    SingleInstance();
    bool acquired() const { return acquired_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};
