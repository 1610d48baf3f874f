#pragma once
// Key-value settings store: small values that survive restarts.

#include <memory>
#include <optional>
#include <string>

namespace platform {

/// Values set are visible at once; they reach the disk only with Save()
/// (and when the store is closed normally).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;

    /// The stored text, or `fallback` when the key is missing. A number stored
    /// under the key reads as its decimal text.
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = "") const = 0;
    /// The stored int, or `fallback` when missing or not a whole number.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    /// The stored float, or `fallback` when missing or not a number.
    virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;

    /// Commits every change to disk. Returns false (and keeps the changes in
    /// memory) when the disk refused them.
    virtual bool Save() = 0;
};

/// Opens (creating when needed) the SQLite settings store at `path`. Its
/// files are made readable by their owner only. Returns nullptr and fills
/// `error` when the file cannot be opened; `damaged` then tells whether that
/// is because the file is not a database or is broken (rather than, say, a
/// folder that cannot be written).
std::unique_ptr<SettingsStore> OpenSqliteSettingsStore(const std::string& path, std::string* error,
                                                       bool* damaged = nullptr);

/// OpenSqliteSettingsStore, except that a damaged store is not given up on:
/// it is moved aside (renamed with its journal files, never deleted) and a
/// new, empty store is started in its place. `movedTo` is then the damaged
/// store's new path and `damage` what was wrong with it; both stay empty
/// when the store opened as it was.
std::unique_ptr<SettingsStore> OpenSqliteSettingsStoreRenewingDamaged(const std::string& path,
                                                                      std::string* error,
                                                                      std::string* movedTo,
                                                                      std::string* damage);

}  // namespace platform
