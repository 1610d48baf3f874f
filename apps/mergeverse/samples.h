#pragma once
// Sample scenes for looking at what the renderer and the UI draw, without
// the game: "ui" is a small universe with trails, a line strip, effects and
// a HUD with panels, texts, a button and a scroll view of store cards;
// "sprites" is a contact sheet of every game sprite.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace samples {

/// The names BuildSample knows.
const std::vector<std::string>& SampleNames();
/// Builds the named sample into `scene` and finishes loading it; false for an unknown name.
bool BuildSample(const std::string& name, engine::Scene& scene);

}  // namespace samples
