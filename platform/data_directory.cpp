#include "platform/data_directory.h"

#include <cstdlib>

namespace platform {

std::string ResolveDataDirectory(const std::string& override) {
    if (!override.empty()) return override;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/mergeverse";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/mergeverse";
    return "./mergeverse-data";
}

}  // namespace platform
