#pragma once

#include "engine/render/sprite.h"

namespace game {

/// A sprite of the game's catalogue by name while the scene is built (the
/// asset manager's dictionary comes with the first resume); null if absent.
inline const engine::Sprite* SceneSprite(const char* name) {
    return engine::SpriteRegistry::Global().Find(name);
}

}  // namespace game
