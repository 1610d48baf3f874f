#pragma once
// The advert agents and what they show: the simulated rewarded video over
// everything and the house banner across the top, on a canvas of their own.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Game;
class InAppReviewManager;

class AdScene {
public:
    /// Builds the agents under the advert manager's object, their screens
    /// under `uiParent`, and gives the UI manager the banner's answers. The
    /// house banner opens the store page through `storePage` (may be null).
    static void Build(engine::Scene& scene, engine::Transform& uiParent, Game& game,
                      InAppReviewManager* storePage);
};

}  // namespace game
