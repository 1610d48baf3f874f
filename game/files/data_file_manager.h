#pragma once
// Texts kept in files of the app's private data folder, one file per file
// id, optionally encrypted with the file's own passphrase. Every write
// replaces the whole file atomically: a crash leaves the old text or the
// new one, never a mix.

#include <optional>
#include <string>

#include "game/core/base_manager.h"
#include "game/util/enum_traits.h"

namespace game {

#define MV_DATA_FILE_IDS(X) X(SaveGameState, 1000)
MV_DESCRIBED_ENUM(DataFileId, int32_t, MV_DATA_FILE_IDS);

class DataFileManager : public BaseManager {
public:
    /// The folder of the files; empty: the app's persistent data folder.
    /// Tools set it to work on a data folder without a running game.
    std::string DataPath;

    /// The file's name: the id's name, its number, ".txt" ("SaveGameState1000.txt").
    static std::string FileName(DataFileId fileId);
    /// The passphrase of the file's encryption: the build's secret followed by the id's name.
    static std::string PassPhrase(DataFileId fileId);
    /// The file's full path in the data folder.
    std::string FilePath(DataFileId fileId) const;

    /// Creates or replaces the file with `data`. False with `error` set on
    /// any failure; the previous content then stays.
    bool SaveFile(DataFileId fileId, const std::string& data, std::string* error = nullptr);
    /// The whole content. nullopt when the file does not exist (`error`
    /// left empty) or cannot be read (`error` set).
    std::optional<std::string> LoadFile(DataFileId fileId, std::string* error = nullptr);
    /// Deletes the file if it exists; true when it is gone afterwards.
    bool DeleteFile(DataFileId fileId);
    bool DataFileExists(DataFileId fileId) const;

    /// SaveFile of `data` encrypted with the file's passphrase.
    bool SaveFileEncrypted(DataFileId fileId, const std::string& data,
                           std::string* error = nullptr);
    /// The decrypted content. nullopt with `error` set when the file is
    /// missing or unreadable, or does not decrypt.
    std::optional<std::string> LoadFileEncrypted(DataFileId fileId, std::string* error = nullptr);
};

}  // namespace game
