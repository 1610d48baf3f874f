#pragma once
// The privacy dialog, the review dialog and the review manager, on a canvas
// above the HUD.

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace platform {
class UrlOpener;
}

namespace game {

class Game;
class ReviewPrompts;
class InAppReviewManager;

class ReviewScene {
public:
    /// `urlOpener` (not owned, may be null) opens the links and the store
    /// page. `reviews` receives the review manager.
    static ReviewPrompts& Build(engine::Scene& scene, engine::Transform& uiParent, Game& game,
                                platform::UrlOpener* urlOpener, InAppReviewManager** reviews);
};

}  // namespace game
