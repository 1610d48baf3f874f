#include "game/persistence/persistence_manager.h"

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "game/persistence/resume_manager.h"
#include "game/persistence/save_manager.h"
#include "platform/settings_store.h"

namespace game {

PersistenceManager::PersistenceManager() = default;
PersistenceManager::~PersistenceManager() = default;

void PersistenceManager::Awake() { Resume(); }

void PersistenceManager::Update() {
    // The back key (Escape) quits; the quit notification then suspends.
    if (engine::Input::GetKeyDown(platform::Key::Escape)) engine::Application::Quit();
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

void PersistenceManager::OnApplicationQuit() { Suspend(); }

void PersistenceManager::Resume() {
    if (State() != PersistenceManagerState::Suspended) return;
    ResumeManager->Execute();
    SetState(PersistenceManagerState::Resumed);
    ++resumeCount;
    engine::Log::Info("Game resumed");
}

void PersistenceManager::Suspend() {
    if (State() != PersistenceManagerState::Resumed) return;
    SaveManager->Execute();
    SetState(PersistenceManagerState::Suspended);
    ++suspendCount;
    engine::Log::Info("Game suspended");
}

bool PersistenceManager::ShouldSkipSaveInEditor() const {
    return engine::Application::isEditor() && SkipSaveInEditor;
}

void PersistenceManager::SaveGameStateData(const std::string& data) {
    platform::SettingsStore& settings = engine::Application::Settings();
    settings.SetString(SaveMirrorKey, data);
    settings.Save();
}

std::optional<std::string> PersistenceManager::LoadGameStateData() {
    platform::SettingsStore& settings = engine::Application::Settings();
    if (settings.HasKey(SaveMirrorKey)) return settings.GetString(SaveMirrorKey);
    return std::nullopt;
}

}  // namespace game
