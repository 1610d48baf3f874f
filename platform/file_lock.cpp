#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool CanWriteInFolder(const std::string& folder, std::string* error, bool* readOnly) {
    if (readOnly) *readOnly = false;
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    int e = errno;
    if (readOnly) *readOnly = e == EACCES || e == EROFS || e == EPERM;
    if (error) *error = folder + ": " + std::strerror(e);
    return false;
}

std::unique_ptr<FileLock> FileLock::TryAcquire(const std::string& path, std::string* error,
                                               bool* busy) {
    if (busy) *busy = false;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    ::fchmod(fd, 0600);  // a lock file made by an older build was readable by all
    // flock, not fcntl: fcntl locks belong to the process and would vanish
    // when any other descriptor of the file is closed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        if (busy) *busy = e == EWOULDBLOCK;
        if (error)
            *error = e == EWOULDBLOCK ? path + " is held by another process"
                                      : "cannot lock " + path + ": " + std::strerror(e);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace platform
