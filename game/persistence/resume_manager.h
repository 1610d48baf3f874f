#pragma once

#include <string>

#include "engine/object.h"
#include "game/persistence/game_state_data.h"

namespace game {

class Game;
class PersistenceManager;

/// The resume sequence, run on every return to the foreground; its first
/// run in a process also loads the configuration and the save.
class ResumeManager : public engine::Component {
public:
    /// The return-from-idle analytics event is sent at most once per 8 hours.
    static constexpr double kReturnFromIdleInterval = 28800;

    Game* game = nullptr;
    game::PersistenceManager* PersistenceManager = nullptr;

    void Execute();
    /// Stores a given JSON text as the save, both copies (a developer option;
    /// the scene is reloaded afterwards). Text that does not read as a game
    /// state is refused with an error line and false, leaving the save as it was.
    bool SetRawPlayerData(const std::string& data);

    bool IsNewInstall() const { return isNewInstall; }

    // The steps, public for tests.
    void LoadPersistentGameStateData();
    void SetMissingGameDataDefaults();
    void ProcessIdleIncome();
    double CalculateIdleIncome(float timeAway);
    float GetFullTimeAway() const;
    float GetCappedTimeAway() const;
    void CreateGizmosFromGameData();
    void CreateMergeableObjectsFromGameData();
    void TrackReturnFromIdleSnapshot();
    GameStateData GetDefaultGameData() const;

private:
    bool coldBoot = true;
    bool isNewInstall = false;
};

}  // namespace game
