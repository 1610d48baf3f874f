/*
 * Keeps the save in two places, an encrypted file and a plain-text settings entry, and picks the
 * one to load. Store writes both. Load accepts a copy only if it parses as a game state, then
 * prefers the newer one. Load moves and deletes nothing; setting an unreadable copy aside is a
 * separate call.
 */
#include "game/persistence/save_copies.h"

#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "platform/files.h"
#include "platform/settings_store.h"

namespace game {

SaveCopies::StoreResult SaveCopies::Store(const std::string& json) {
    StoreResult result;
    result.fileWritten =
        files_.SaveFileEncrypted(DataFileId::SaveGameState, json, &result.fileError);
    settings_.SetString(PersistenceManager::SaveMirrorKey, json);
    result.settingsWritten = settings_.Save();
    return result;
}

SaveCopies::FileCopy SaveCopies::ReadFileCopy() {
    FileCopy copy;
    copy.exists = files_.DataFileExists(DataFileId::SaveGameState);
    if (!copy.exists) return copy;
    auto text = files_.LoadFileEncrypted(DataFileId::SaveGameState, &copy.error);
    if (!text) return copy;
    // A wrong key can pass the padding check by chance; the JSON check
    // catches that along with any other damage.
    GameStateData state;
    std::string why;
    if (!FromJson(*text, state, &why)) {
        copy.error = "the save file does not read as a game state: " + why;
        return copy;
    }
    copy.sessionCount = state.PlayerData.SessionCount;
    copy.saveSequence = state.SaveSequence;
    copy.savedAt = state.PlayerData.LastTrustedTimestamp;
    // Filled only once the text has parsed, so Load can take a present text as a readable state.
    copy.text = std::move(text);
    return copy;
}

std::optional<std::string> SaveCopies::ReadSettingsCopy() const {
    if (!settings_.HasKey(PersistenceManager::SaveMirrorKey)) return std::nullopt;
    return settings_.GetString(PersistenceManager::SaveMirrorKey);
}

SaveCopies::SettingsCopy SaveCopies::ReadCheckedSettingsCopy() const {
    SettingsCopy copy;
    copy.stored = ReadSettingsCopy();
    copy.exists = copy.stored.has_value();
    if (!copy.exists) return copy;
    GameStateData state;
    std::string why;
    if (!FromJson(*copy.stored, state, &why)) {
        copy.error = "the settings copy does not read as a game state: " + why;
        return copy;
    }
    copy.reads = true;
    copy.saveSequence = state.SaveSequence;
    copy.savedAt = state.PlayerData.LastTrustedTimestamp;
    return copy;
}

std::optional<std::string> SaveCopies::KeepFileAside(std::string* error) {
    return platform::MoveAside(files_.FilePath(DataFileId::SaveGameState), "unreadable", error);
}

std::optional<std::string> SaveCopies::KeepSettingsCopyAside(const std::string& text,
                                                             std::string* error) {
    std::string file = files_.FilePath(DataFileId::SaveGameState);
    // Keeps the slash: "a/b/save" gives "a/b/". Without any slash, npos + 1 wraps to 0 and the
    // folder is empty, which makes the path relative.
    std::string folder = file.substr(0, file.find_last_of('/') + 1);
    std::string path = folder + PersistenceManager::SaveMirrorKey + ".json";
    // Written under a fixed name first, then moved to a name nothing uses, so
    // that no earlier kept copy is ever replaced.
    if (platform::FileExists(path)) {
        if (error) *error = path + " is in the way";
        return std::nullopt;
    }
    if (!platform::WriteFileAtomic(path, text, error)) return std::nullopt;
    auto kept = platform::MoveAside(path, "unreadable", error);
    // A leftover under the fixed name would make each later call stop at the check above.
    if (!kept) platform::RemoveFile(path);
    return kept;
}

SaveCopies::LoadResult SaveCopies::Load() {
    LoadResult result;
    FileCopy file = ReadFileCopy();
    SettingsCopy settings = ReadCheckedSettingsCopy();
    result.fileError = file.error;
    result.settingsError = settings.error;
    bool fileUsable = file.text && file.sessionCount > 0;
    // Sequences 7 in the file and 9 in the settings make the settings newer whatever the times
    // say; with 7 in both, the later savedAt decides, and equal times leave the file ahead.
    bool settingsNewer = settings.saveSequence != file.saveSequence
                             ? settings.saveSequence > file.saveSequence
                             : settings.savedAt > file.savedAt;
    // A file with session count 0 is passed over even though it parses. If the settings copy does
    // not read either, the result stays empty with Source::None.
    if (fileUsable && !(settings.reads && settingsNewer)) {
        result.text = std::move(file.text);
        result.source = Source::File;
    } else if (settings.reads) {
        // True only if the file could have been used as well; falling back from a failed file
        // leaves it false.
        result.settingsNewer = fileUsable;
        result.text = std::move(settings.stored);
        result.source = Source::Settings;
    }
    return result;
}

}  // namespace game
