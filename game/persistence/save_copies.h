#pragma once
// The two stored copies of the save: the JSON encrypted in the save file,
// and the same JSON in plain text under "GameState3" in the settings store.
// The game writes and loads them through PersistenceManager; the save tool
// uses this class directly on a data folder.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class SettingsStore;
}

namespace game {

class DataFileManager;

class SaveCopies {
public:
    /// Neither is owned; both must outlive this object.
    SaveCopies(DataFileManager& files, platform::SettingsStore& settings)
        : files_(files), settings_(settings) {}

    struct StoreResult {
        bool fileWritten = false;
        std::string fileError;  ///< why the file was not written
        bool settingsWritten = false;
    };
    /// Stores `json` encrypted in the save file and then, whatever happened
    /// to the file, in the settings store, committed to disk at once.
    StoreResult Store(const std::string& json);

    struct FileCopy {
        bool exists = false;
        /// The decrypted JSON, when it reads as a game state.
        std::optional<std::string> text;
        /// Why an existing file is of no use: unreadable, does not decrypt,
        /// or does not read as a game state.
        std::string error;
        int32_t sessionCount = 0;
    };
    /// The file copy on its own.
    FileCopy ReadFileCopy();
    /// The settings copy on its own, as stored (not checked).
    std::optional<std::string> ReadSettingsCopy() const;

    enum class Source { None, File, Settings };
    struct LoadResult {
        std::optional<std::string> text;
        Source source = Source::None;
        /// Set when the file existed but failed (the game reports it to analytics).
        std::string fileError;
    };
    /// The load order: the file copy when it reads as a game state that was
    /// resumed at least once (SessionCount above 0); otherwise the settings
    /// copy; otherwise none.
    LoadResult Load();

private:
    DataFileManager& files_;
    platform::SettingsStore& settings_;
};

}  // namespace game
