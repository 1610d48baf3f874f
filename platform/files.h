#pragma once
// Small file helpers. Every replacement of a file is atomic: a crash leaves
// either the old content or the new, never half of it.

#include <optional>
#include <string>

namespace platform {

/// Reads a whole file. nullopt when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

/// Replaces the file's content atomically and durably: writes a temporary
/// file in the same folder ("." + name + ".tmp"), fsyncs it, renames it over
/// `path` and fsyncs the folder. Returns false with `error` set on any failure
/// (the old file stays). One writer per file at a time.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error);

bool FileExists(const std::string& path);
/// Deletes the file; true when it is gone afterwards.
bool RemoveFile(const std::string& path);
/// Creates the folder and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path, std::string* error);

/// Renames the file at `path` to a name beside it that nothing uses yet:
/// `path` + "." + `tag` + "-" + the UTC time as YYYYMMDD-HHMMSS, with "-2",
/// "-3"... added when that is taken. Never replaces a file. Returns the new
/// path, or nullopt with `error` set (the file then stays where it was).
std::optional<std::string> MoveAside(const std::string& path, const std::string& tag,
                                     std::string* error);
/// Renames `from` to `to` unless `to` exists; false with `error` set otherwise.
bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error);

/// Makes an existing regular file readable and writable by its owner only
/// (mode 0600). False when it is missing or cannot be changed.
bool MakeFilePrivate(const std::string& path);

}  // namespace platform
