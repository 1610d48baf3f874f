#pragma once
// The tutorial's screen: the narrator's lines on their panel, the action
// line, the next button ("TutorialNextButton"), the overlays that darken the
// store or the whole screen, the tardigrade with its speech bubble, and the
// pointing arrow over everything.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class Game;
class ReviewPrompts;

class TutorialScene {
public:
    /// Builds it into the HUD canvas (under its dialogs) and wires the
    /// tutorial manager; `prompts` shows the privacy question (may be null).
    static void Build(engine::Scene& scene, engine::Transform& uiParent, Game& game,
                      ReviewPrompts* prompts);
};

}  // namespace game
