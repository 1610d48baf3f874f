#pragma once
// A card that shows one reward (a crate's contents): a title over the
// amount and icon.

#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace game {

class ResourceDisplay;

/// Not built yet: nothing makes or fills one; the crate opening draws its own cards.
class ResourceCard : public engine::Component {
public:
    /// Set with the template.
    engine::ui::Text* TitleText = nullptr;
    ResourceDisplay* RewardResourceDisplay = nullptr;
};

}  // namespace game
