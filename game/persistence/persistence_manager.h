#pragma once
// The lifecycle driver: turns the scene's creation, pause, unpause, focus and
// quit notifications into exactly one resume or one suspend per transition.

#include <memory>
#include <optional>
#include <string>

#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/util/enum_traits.h"
#include "game/util/state_machine.h"

namespace game {

class Game;
class SaveManager;
class ResumeManager;

#define MV_PERSISTENCE_MANAGER_STATES(X) X(Suspended, 0) X(Resumed, 1)
MV_DESCRIBED_ENUM(PersistenceManagerState, int32_t, MV_PERSISTENCE_MANAGER_STATES);

class PersistenceManager : public StateMachine<PersistenceManagerState> {
public:
    /// Settings key of the plain copy of the save.
    static constexpr const char* SaveMirrorKey = "GameState3";

    /// What the player is told at start-up when a stored copy of the save
    /// could not be read and was kept aside; empty when all was well.
    std::string SaveNotice;

    Game* game = nullptr;
    game::SaveManager* SaveManager = nullptr;
    game::ResumeManager* ResumeManager = nullptr;
    bool Verbose = false;
    bool SkipSaveInEditor = false;

    /// The one in-memory game state: loaded at the first resume, written at every save.
    std::unique_ptr<GameStateData> GameData;
    /// What the loaded save holds that this build could not take in: members
    /// it does not know, and stored objects and gizmos it could not rebuild.
    /// Every save writes them back as they were stored.
    CarriedJson Carried;

    PersistenceManager();
    ~PersistenceManager() override;

    /// Stores the save text twice: encrypted in the save file, then plain in
    /// the settings store, flushed to disk. A file that cannot be written is
    /// reported (analytics FileManagerSaveError) and the settings copy is
    /// still written.
    void SaveGameStateData(const std::string& data);
    /// The stored save text, or none: of the two copies that read as a game
    /// state (the file's with SessionCount above 0) the newer. A file that
    /// exists but fails is reported (analytics FileManagersLoadError). A copy
    /// that does not read is kept aside before any save can replace it, and
    /// SaveNotice tells where.
    std::optional<std::string> LoadGameStateData();
    bool ShouldSkipSaveInEditor() const;
    /// Runs the save sequence now, between suspends (after an unlock, a
    /// purchase). A suspended game saved on its way out: nothing happens then.
    void SaveGame();
    /// While held, no save is taken, neither SaveGame nor the one on the way
    /// out: a sequence that must land whole (Regenesis) holds them from its
    /// first save to its last, so a game stopped halfway restarts from before it.
    void HoldSaves(bool hold) { savesHeld = hold; }
    bool SavesHeld() const { return savesHeld; }

    // Resumes when the scene is created: this component is created after
    // every manager, so the game is fully resumed before the first frame.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    int ResumeCount() const { return resumeCount; }
    int SuspendCount() const { return suspendCount; }

private:
    void Resume();
    void Suspend();

    bool savesHeld = false;
    int resumeCount = 0;
    int suspendCount = 0;
};

}  // namespace game
