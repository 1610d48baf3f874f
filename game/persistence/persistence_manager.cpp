/*
 * Drives saving and loading from the application's lifecycle, and moves the save text to and from
 * its two stored copies. Awake and the pause, focus and quit handlers all lead to Resume or
 * Suspend, and the state those two check and set lets overlapping notifications do the work once.
 * SaveGameStateData and LoadGameStateData go through a SaveCopies built for each call from the
 * game's file manager and the application settings, so `game` must be set before either runs. A
 * load also fills SaveNotice before it hands back the text.
 */
#include "game/persistence/persistence_manager.h"

#include <vector>

#include "engine/application.h"
#include "engine/log.h"
#include "game/analytics/analytics_manager.h"
#include "game/core/game.h"
#include "game/persistence/resume_manager.h"
#include "game/persistence/save_copies.h"
#include "game/persistence/save_manager.h"

namespace game {
namespace {

// A copy that does not read would be replaced by the next save. It may be
// the only trace of a game (written by another build, cut short by a full
// disk), so it is kept under a name of its own, and the player is told.
// The answer is what to tell them; empty when there was nothing to keep.
std::string KeepUnreadableCopies(SaveCopies& copies, const SaveCopies::LoadResult& loaded) {
    std::vector<std::string> kept;
    std::string error;
    // The file is handled before the settings copy, so when both are kept the notice names the
    // file first. A copy that cannot be kept is logged and adds nothing to the notice.
    if (!loaded.fileError.empty()) {
        if (auto path = copies.KeepFileAside(&error))
            kept.push_back(*path);
        else
            engine::Log::Error("The unreadable save file could not be kept aside: " + error);
    }
    if (!loaded.settingsError.empty()) {
        if (auto text = copies.ReadSettingsCopy()) {
            if (auto path = copies.KeepSettingsCopyAside(*text, &error))
                kept.push_back(*path);
            else
                engine::Log::Error(
                    "The unreadable settings copy of the save could not be kept aside: " + error);
        }
    }
    if (kept.empty()) return "";
    std::string where = kept[0];
    if (kept.size() > 1) where += " and " + kept[1];
    // Text in `loaded` means one copy did read, so the copy kept aside is the other one.
    if (loaded.text)
        return "A copy of your save could not be read. It was kept as " + where +
               "; the game goes on from the other copy.";
    return "Your old save could not be read. It was kept as " + where + "; a new game was started.";
}

}  // namespace

PersistenceManager::PersistenceManager() = default;
PersistenceManager::~PersistenceManager() = default;

void PersistenceManager::Awake() {
    Resume();
}

void PersistenceManager::OnApplicationPause(bool paused) {
    if (paused)
        Suspend();
    else
        Resume();
}

void PersistenceManager::OnApplicationFocus(bool focused) {
    if (focused)
        Resume();
    else
        Suspend();
}

void PersistenceManager::OnApplicationQuit() {
    Suspend();
}

void PersistenceManager::Resume() {
    // After Awake has resumed the game, an unpause or a regained focus returns here, and
    // resumeCount stays at 1.
    if (State() != PersistenceManagerState::Suspended) return;
    ResumeManager->Execute();
    // The state changes only after Execute returns, so a SaveGame called during the resume still
    // finds Suspended and writes nothing.
    SetState(PersistenceManagerState::Resumed);
    ++resumeCount;
    engine::Log::Info("Game resumed");
}

void PersistenceManager::Suspend() {
    if (State() != PersistenceManagerState::Resumed) return;
    // Holding saves leaves out the save alone: the state and the count still move on, so the next
    // Resume runs as usual. A pause, a focus loss and a quit in a row take one save, as the last
    // two find the state already Suspended.
    if (!savesHeld) SaveManager->Execute();
    SetState(PersistenceManagerState::Suspended);
    ++suspendCount;
    engine::Log::Info("Game suspended");
}

void PersistenceManager::SaveGame() {
    if (State() != PersistenceManagerState::Resumed || savesHeld) return;
    SaveManager->Execute();
}

bool PersistenceManager::ShouldSkipSaveInEditor() const {
    return engine::Application::isEditor() && SkipSaveInEditor;
}

void PersistenceManager::SaveGameStateData(const std::string& data) {
    SaveCopies copies(*game->DataFileManager, engine::Application::Settings());
    SaveCopies::StoreResult result = copies.Store(data);
    // The two results are judged separately, as either copy can fail while the other is written.
    if (!result.fileWritten) {
        game->AnalyticsManager->LogEvent("FileManagerSaveError");
        engine::Log::Warning("The save file was not written: " + result.fileError);
    }
    if (!result.settingsWritten)
        engine::Log::Error("The settings copy of the save was not written to disk.");
}

std::optional<std::string> PersistenceManager::LoadGameStateData() {
    SaveCopies copies(*game->DataFileManager, engine::Application::Settings());
    SaveCopies::LoadResult result = copies.Load();
    if (!result.fileError.empty()) {
        game->AnalyticsManager->LogEvent("FileManagersLoadError");
        engine::Log::Warning("The save file was not loaded: " + result.fileError);
    }
    if (result.source == SaveCopies::Source::File && Verbose)
        engine::Log::Info("Loaded game from the filesystem.");
    // Assigned on every load, so a notice from an earlier load does not linger.
    SaveNotice = KeepUnreadableCopies(copies, result);
    if (!SaveNotice.empty()) engine::Log::Warning(SaveNotice);
    // When the copies disagree, the log tells which one the game goes on from.
    if (result.settingsNewer)
        engine::Log::Info("Loaded the settings copy of the save: it is newer than the save file.");
    else if (result.source == SaveCopies::Source::File && !copies.ReadSettingsCopy())
        engine::Log::Info("Loaded the save file; there is no settings copy of the save.");
    else if (result.source == SaveCopies::Source::File && !result.settingsError.empty())
        engine::Log::Info("Loaded the save file; " + result.settingsError);
    return result.text;
}

}  // namespace game
