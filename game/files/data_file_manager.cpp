/*
 * Maps each file id to a path and moves whole texts between that path and memory, with encryption
 * as an optional layer on top. Path and passphrase are worked out anew at each call, so a changed
 * `DataPath` takes effect at the next one. The encrypted pair goes through SaveFile and LoadFile
 * and shares their path, so a file has to be read back the way it was written.
 */
#include "game/files/data_file_manager.h"

#include <mv_build_settings.h>

#include "engine/application.h"
#include "engine/log.h"
#include "game/files/crypto_util.h"
#include "platform/files.h"

namespace game {

std::string DataFileManager::FileName(DataFileId fileId) {
    return EnumName(fileId) + std::to_string(static_cast<int32_t>(fileId)) + ".txt";
}

// Renaming an id changes this passphrase, so files encrypted under the old name no longer decrypt.
std::string DataFileManager::PassPhrase(DataFileId fileId) {
    return mv_build::kSaveSecret + EnumName(fileId);
}

std::string DataFileManager::FilePath(DataFileId fileId) const {
    const std::string& folder =
        DataPath.empty() ? engine::Application::persistentDataPath() : DataPath;
    return folder + "/" + FileName(fileId);
}

bool DataFileManager::SaveFile(DataFileId fileId, const std::string& data, std::string* error) {
    return platform::WriteFileAtomic(FilePath(fileId), data, error);
}

std::optional<std::string> DataFileManager::LoadFile(DataFileId fileId, std::string* error) {
    std::string path = FilePath(fileId);
    // Cleared first, so that nullopt with an empty `error` can only mean a missing file;
    // LoadFileEncrypted relies on this.
    if (error) error->clear();
    if (!platform::FileExists(path)) {
        if (Verbose) engine::Log::Info("File " + path + " doesn't exist.");
        return std::nullopt;
    }
    auto text = platform::ReadFile(path);
    if (!text && error) *error = "cannot read " + path;
    return text;
}

bool DataFileManager::DeleteFile(DataFileId fileId) {
    std::string path = FilePath(fileId);
    if (!platform::FileExists(path)) return true;
    if (Verbose) engine::Log::Info("Deleting File at: " + path);
    return platform::RemoveFile(path);
}

bool DataFileManager::DataFileExists(DataFileId fileId) const {
    return platform::FileExists(FilePath(fileId));
}

bool DataFileManager::SaveFileEncrypted(DataFileId fileId, const std::string& data,
                                        std::string* error) {
    auto cipher = CryptoUtil::Encrypt(data, PassPhrase(fileId), error);
    // A failed encryption stops here, before the existing file is touched.
    return cipher && SaveFile(fileId, *cipher, error);
}

std::optional<std::string> DataFileManager::LoadFileEncrypted(DataFileId fileId,
                                                              std::string* error) {
    std::string why;
    auto cipher = LoadFile(fileId, &why);
    if (!cipher) {
        // An empty `why` is LoadFile's sign for a missing file, which counts as an error here. On
        // success `error` keeps whatever the caller had in it.
        if (error) *error = why.empty() ? FilePath(fileId) + " does not exist" : why;
        return std::nullopt;
    }
    auto plain = CryptoUtil::Decrypt(*cipher, PassPhrase(fileId), &why);
    if (!plain && error) *error = FileName(fileId) + ": " + why;
    return plain;
}

}  // namespace game
