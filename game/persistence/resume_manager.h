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
    /// How far (universe units) a stored gizmo may lie outside the placement
    /// area before its move inside is logged.
    static constexpr float kGizmoEdgeTolerance = 0.01f;

    Game* game = nullptr;
    game::PersistenceManager* PersistenceManager = nullptr;
    /// False: a new game starts with every tutorial done (set with the scene).
    bool NewGameTutorial = true;

    void Execute();
    /// Stores a given JSON text as the save, both copies (a developer option;
    /// the scene is reloaded afterwards). Text that does not read as a game
    /// state is refused with an error line and false, leaving the save as it was.
    bool SetRawPlayerData(const std::string& data);

    bool IsNewInstall() const { return isNewInstall; }

    // The steps, public for tests.

    /// GameData = the stored state, or the new-player defaults (and a new
    /// install) when there is none or it does not read.
    void LoadPersistentGameStateData();
    /// Takes the new player's income graph when the loaded one is empty or
    /// has a value that is no number, and the new player's test groups when
    /// the loaded list is empty.
    void SetMissingGameDataDefaults();
    /// Adds the income of the capped time away and the full time away to the
    /// unclaimed fields, then pays them (the idle-income dialog's place).
    void ProcessIdleIncome();
    /// Energy earned over `timeAway` seconds at the restored idle rate, the
    /// part still under the bonus boost at its tier multipliers. Never
    /// negative: time that ran backwards earns 0 (and is reported).
    double CalculateIdleIncome(float timeAway);
    /// Seconds of trusted game time since the last save.
    float GetFullTimeAway() const;
    /// GetFullTimeAway, at most Config.MaxTimeAway.
    float GetCappedTimeAway() const;
    void CreateGizmosFromGameData();
    void CreateMergeableObjectsFromGameData();
    /// Sends ReturnFromIdle when the last one is over 8 hours of local time ago.
    void TrackReturnFromIdleSnapshot();
    /// A new player's game state from the current configuration; a new
    /// player id every call.
    GameStateData GetDefaultGameData() const;

private:
    bool coldBoot = true;
    bool isNewInstall = false;
    // The stored text of each loaded object and gizmo, until the first
    // resume has rebuilt what it can; the rest is carried to the next save.
    std::vector<std::string> storedObjects_;
    std::vector<std::string> storedGizmos_;
};

}  // namespace game
