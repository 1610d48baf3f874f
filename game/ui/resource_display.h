#pragma once
// A small amount of one resource with its icon (prices on store items,
// crate cards, the crate bubble).

#include <cstdint>

#include "engine/object.h"
#include "game/core/resource_type.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Game;

class ResourceDisplay : public engine::Component {
public:
    Game* game = nullptr;
    /// Set with the scene.
    engine::ui::Text* AmountText = nullptr;
    engine::ui::Image* ResourceIcon = nullptr;

    /// The amount as a plain whole number, "Free" for 0.
    void SetAmount(int32_t amount);
    /// The icon becomes the resource's sprite (from the asset manager). A
    /// free resource has no number beside its icon: its text moves to the
    /// element's centre.
    void SetResourceType(ResourceType type);
};

}  // namespace game
