#pragma once

#include "engine/object.h"

namespace game {

class Game;

/// Base of the game's managers: a one-time cold boot on the first resume,
/// then a resume on every return to the foreground.
class BaseManager : public engine::Component {
public:
    /// The game root; set with the scene.
    Game* game = nullptr;
    /// Enables this manager's diagnostic log lines; set with the scene.
    bool Verbose = false;

    /// Runs the cold boot on the first call. Overrides call this first.
    virtual void Resume();

    bool HasColdBooted() const { return !coldBoot; }

protected:
    /// One-time set-up: event subscriptions, building lists.
    virtual void ColdBoot() {}

    bool coldBoot = true;
};

}  // namespace game
