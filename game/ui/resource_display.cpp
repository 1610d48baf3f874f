/*
 * Fills the amount label and the icon independently, so either element may be absent. The icon
 * keeps its sprite when there is no game or asset manager to supply a new one.
 */
#include "game/ui/resource_display.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/art/asset_manager.h"
#include "game/core/game.h"

namespace game {

void ResourceDisplay::SetAmount(int32_t amount) {
    if (AmountText != nullptr) AmountText->text = amount == 0 ? "Free" : std::to_string(amount);
}

void ResourceDisplay::SetResourceType(ResourceType type) {
    if (ResourceIcon != nullptr && game != nullptr && game->AssetManager != nullptr)
        ResourceIcon->sprite = game->AssetManager->GetResourceSprite(type);
    if (type == ResourceType::FreeResource && AmountText != nullptr)
        AmountText->transform().SetLocalPosition({0, 0});
}

}  // namespace game
