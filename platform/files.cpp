#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    // A folder opens as a stream that reads as empty: it is not a file.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
    std::filesystem::path target(path);
    std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
    // One fixed temporary name per file: a crash mid-write leaves at most
    // this one behind, and the next write reuses it (a unique name per write
    // would leave one more after every crash).
    std::string tmpName = ".";
    tmpName += target.filename().string();
    tmpName += ".tmp";  // appended, not +: GCC 12 at -O3 warns falsely (-Wrestrict) on the + form
    std::string tmp = (dir / tmpName).string();

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = Errno("cannot create " + tmp);
        return false;
    }
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    if (!ok && error) *error = Errno("cannot write " + tmp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        if (error) *error = Errno("cannot close " + tmp);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        if (error) *error = Errno("cannot replace " + path);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is only durable once the folder itself is on disk.
    int dirfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirfd >= 0) {
        ::fsync(dirfd);
        ::close(dirfd);
    }
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !FileExists(path);
}

bool MakeDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return true;
    if (error) *error = "cannot create folder " + path + ": " + ec.message();
    return false;
}

bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the flag: only this process moves our files
        // (it holds the data folder's lock), so a check first is enough.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0)
            errno = EEXIST;
        else if (::rename(from.c_str(), to.c_str()) == 0)
            return true;
    }
    if (error) *error = Errno("cannot rename " + from + " to " + to);
    return false;
}

std::optional<std::string> MoveAside(const std::string& path, const std::string& tag,
                                     std::string* error) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + "." + tag + "-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(path, target, error)) return target;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

bool MakeFilePrivate(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & 0777) == 0600) return true;
    return ::chmod(path.c_str(), 0600) == 0;
}

}  // namespace platform
