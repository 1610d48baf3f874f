#pragma once

#include <string>

namespace platform {

/// The game's private data folder: `override` when given, else
/// $XDG_DATA_HOME/mergeverse, else ~/.local/share/mergeverse.
std::string ResolveDataDirectory(const std::string& override);

/// Makes the data folder ready and private: creates it (and its parents)
/// when missing, the folder itself with mode 0700. An existing folder of
/// ours is set to 0700 too, and the game's own files in it (the save, the
/// settings store, the logs) to 0600. False with `error` set when the
/// folder cannot be made.
bool PrepareDataDirectory(const std::string& path, std::string* error);

}  // namespace platform
