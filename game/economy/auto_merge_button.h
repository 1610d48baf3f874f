#pragma once
// The HUD shortcut to an auto-merge: it slides in while enough objects
// below the best kind wait to be merged and no auto-merge runs, and out
// again otherwise.

#include <optional>

#include "engine/object.h"

namespace game {

class Game;
class UITransformToggle;

class AutoMergeButton : public engine::Component {
public:
    /// Set with the scene.
    game::Game* Game = nullptr;
    /// Its toggle's "on" layout is out of sight.
    UITransformToggle* SlideToggle = nullptr;

    /// More objects than AutoMergeMinObjectCount could merge, and no auto-merge runs.
    bool IsButtonShowing() const;
    /// Slides the button in or out when that has changed.
    void UpdateAvailability();
    /// The button: an auto-merge for a rewarded video.
    void OnClick();

    /// Listens for objects and powers (the button lives as long as the scene).
    void Awake() override;
    /// The first look, once the game has resumed.
    void Start() override;

private:
    std::optional<bool> hidden;
};

}  // namespace game
