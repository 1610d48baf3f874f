#pragma once
// The game's sprites by name: every sprite name the configuration sheets and
// the screens use, each with the generator that draws it.

#include <string_view>
#include <vector>

namespace engine {
class SpriteRegistry;
}

namespace game {

/// Every sprite name the configuration text may use.
const std::vector<std::string_view>& GameSpriteNames();

/// Registers every game sprite into `registry` (at start-up, before the
/// asset manager builds its dictionary).
void RegisterGameSprites(engine::SpriteRegistry& registry);

}  // namespace game
