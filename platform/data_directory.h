#pragma once

#include <string>

namespace platform {

/// The game's private data folder: `override` when given, else
/// $XDG_DATA_HOME/mergeverse, else ~/.local/share/mergeverse.
std::string ResolveDataDirectory(const std::string& override);

}  // namespace platform
