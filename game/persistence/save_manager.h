#pragma once

#include <string>

#include "engine/object.h"
#include "game/persistence/game_state_data.h"

namespace game {

class Game;
class PersistenceManager;

/// The save sequence, run on every suspend.
class SaveManager : public engine::Component {
public:
    Game* game = nullptr;
    game::PersistenceManager* PersistenceManager = nullptr;

    /// Gathers, checks and stores the game state. Returns the stored JSON,
    /// "Error" when the state looked corrupt, or "Skipping Save In Editor".
    std::string Execute();
    /// The game state as a save would write it now, without saving or
    /// changing anything (scripted play and support tools read it).
    GameStateData Snapshot() const;

private:
    void Gather(GameStateData& data) const;
    bool IsGameDataCorrupt();
    std::string StorePersistentData();
};

}  // namespace game
