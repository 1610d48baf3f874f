#pragma once
// An exclusive advisory lock held on a lock file for as long as the object
// lives. The kernel drops it when the process ends, however it ends, so a
// crash never leaves a stale lock behind.

#include <memory>
#include <string>

namespace platform {

/// Whether this process can make files in `folder`. False with `error` set
/// when it cannot; `readOnly` tells whether that is because the folder (or its
/// file system) refuses writes, rather than because it is missing or unreadable.
bool CanWriteInFolder(const std::string& folder, std::string* error, bool* readOnly = nullptr);

class FileLock {
public:
    /// Takes the lock on `path` (creating the file when needed) without
    /// waiting. nullptr with `error` set when it cannot; `busy` tells whether
    /// that is because another holder has it.
    static std::unique_ptr<FileLock> TryAcquire(const std::string& path, std::string* error,
                                                bool* busy = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
