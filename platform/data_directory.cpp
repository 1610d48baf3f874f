#include "platform/data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace platform {

std::string ResolveDataDirectory(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/mergeverse";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/mergeverse";
    return "./mergeverse-data";
}

bool PrepareDataDirectory(const std::string& path, std::string* error) {
    std::filesystem::path folder(path);
    if (folder.has_parent_path() && !folder.parent_path().empty() &&
        !MakeDirectories(folder.parent_path().string(), error))
        return false;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = "cannot create folder " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = path + " is not a folder";
        return false;
    }
    // Older builds made the folder and its files readable by everyone, and the
    // settings store holds the plain save. Only what is ours is changed: a
    // folder someone else owns, or files the game never writes, stay as they are.
    if (st.st_uid != ::geteuid()) return true;
    if ((st.st_mode & 0777) != 0700) ::chmod(path.c_str(), 0700);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        for (const char* family : {"SaveGameState", "settings.sqlite", "mergeverse.log"}) {
            if (name.rfind(family, 0) == 0) {
                MakeFilePrivate(entry.path().string());
                break;
            }
        }
    }
    return true;
}

}  // namespace platform
