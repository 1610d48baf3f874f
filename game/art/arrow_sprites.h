#pragma once
// The tutorial's pointing arrow: a chunky, rounded arrow pointing down, in a
// warm yellow with a dark outline and a white rim, so that it reads on the
// dark universe and on the light panels alike.

#include "engine/render/sprite.h"

namespace game {

/// The arrow's name in the sprite registry.
inline constexpr const char* kTutorialArrowSpriteName = "tutorial-arrow";
/// Its registered size in pixels (taller than wide, tip at the bottom).
inline constexpr int kTutorialArrowSpriteWidth = 128;
inline constexpr int kTutorialArrowSpriteHeight = 160;

/// Paints the arrow at `width` x `height`.
engine::Image PaintTutorialArrow(int width, int height);

/// The arrow from the global registry, registered there on first use.
const engine::Sprite& TutorialArrowSprite();

}  // namespace game
