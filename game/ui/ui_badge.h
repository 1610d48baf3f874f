#pragma once
// The count on a bottom tab: how many things in that tab the player can act on.

#include <cstdint>

#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIBadge : public engine::Component {
public:
    /// Set with the scene.
    engine::ui::Text* Text = nullptr;

    /// Writes `count` as a plain whole number.
    void SetCount(int32_t count);
};

}  // namespace game
