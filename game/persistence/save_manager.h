#pragma once

#include <string>

#include "engine/object.h"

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

private:
    bool IsGameDataCorrupt();
    std::string StorePersistentData();
};

}  // namespace game
