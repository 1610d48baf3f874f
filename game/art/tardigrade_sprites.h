#pragma once
// The tutorial's guide: a small, chubby, eight-legged water bear, drawn by
// code like every other sprite, and the round "next" icon beside its lines.

#include <string_view>
#include <vector>

namespace engine {
class SpriteRegistry;
}

namespace game {

/// "tardigrade" (its body, facing right) and "ui-next" (a chevron in a disc).
const std::vector<std::string_view>& TardigradeSpriteNames();

/// Registers them into `registry` unless it has them already.
void RegisterTardigradeSprites(engine::SpriteRegistry& registry);

}  // namespace game
