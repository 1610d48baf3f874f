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
        int32_t saveSequence = 0;
        double savedAt = 0;  ///< PlayerData.LastTrustedTimestamp
    };
    /// The file copy on its own.
    FileCopy ReadFileCopy();
    /// The settings copy on its own, as stored (not checked).
    std::optional<std::string> ReadSettingsCopy() const;

    struct SettingsCopy {
        bool exists = false;
        /// The stored text, whether it reads or not.
        std::optional<std::string> stored;
        /// Why a stored text is of no use (it does not read as a game state).
        std::string error;
        bool reads = false;
        int32_t saveSequence = 0;
        double savedAt = 0;
    };
    /// The settings copy, checked like the file copy.
    SettingsCopy ReadCheckedSettingsCopy() const;

    enum class Source { None, File, Settings };
    struct LoadResult {
        std::optional<std::string> text;
        Source source = Source::None;
        /// Set when the file existed but failed (the game reports it to analytics).
        std::string fileError;
        /// Set when the settings copy existed but does not read.
        std::string settingsError;
        /// Both copies read and the settings copy was taken for being newer.
        bool settingsNewer = false;
    };
    /// The load order: of the copies that read as a game state (the file's
    /// only when it was resumed at least once, SessionCount above 0), the
    /// newer; when both are as new, the file's; none when neither reads.
    /// Newer: the higher SaveSequence, or with the same one the later
    /// LastTrustedTimestamp (saves of builds that did not count).
    LoadResult Load();

    /// Renames the save file out of the way of the next save (it is kept, not
    /// replaced): the file's name + ".unreadable-" + the time. The new path,
    /// or none with `error` set.
    std::optional<std::string> KeepFileAside(std::string* error);
    /// Writes `text` (a settings copy that does not read) to a file of its
    /// own beside the save file, "GameState3.json.unreadable-" + the time,
    /// readable by its owner only. The new path, or none with `error` set.
    std::optional<std::string> KeepSettingsCopyAside(const std::string& text, std::string* error);

private:
    DataFileManager& files_;
    platform::SettingsStore& settings_;
};

}  // namespace game
