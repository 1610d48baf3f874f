/*
 * Builds a map from cleaned sprite names to sprites at cold boot and answers lookups from it.
 * Before cold boot the map is empty, so lookups give DefaultMissingSprite, which is null unless
 * the scene set it.
 */
#include "game/art/asset_manager.h"

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "game/config/config.h"
#include "game/core/game.h"

namespace game {

std::string AssetManager::StripClone(std::string name) {
    static const std::string clone = "(Clone)";
    // Erasing pulls the rest of the name back to `at`, so the search resumes there:
    // "A(Clone)(Clone)" matches twice at index 1 and leaves "A".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    return name;
}

void AssetManager::ColdBoot() {
    SpritesDictionary.clear();
    for (const engine::SpriteRegistry* atlas : SpriteAtlases)
        if (atlas != nullptr)
            for (engine::Sprite* sprite : atlas->All()) Register(sprite);
    for (engine::Sprite* sprite : Sprites) Register(sprite);
}

void AssetManager::Register(engine::Sprite* sprite) {
    if (sprite == nullptr) return;
    std::string name = StripClone(sprite->Name());
    // emplace leaves an existing entry alone, which is what lets the first sprite keep its name.
    if (!SpritesDictionary.emplace(name, sprite).second)
        engine::Log::Warning("Duplicate SpriteName in AssetManager: " + name);
}

engine::Sprite* AssetManager::LoadSprite(const std::string& spriteName) const {
    auto it = SpritesDictionary.find(spriteName);
    if (it != SpritesDictionary.end()) return it->second;
    engine::Log::Warning("Sprite asset reference not found: " + spriteName);
    return DefaultMissingSprite;
}

engine::Sprite* AssetManager::GetResourceSprite(ResourceType type) const {
    std::string name;
    if (game != nullptr && game->Config != nullptr) {
        auto it = game->Config->ResourcesConfigDict.find(type);
        if (it != game->Config->ResourcesConfigDict.end()) name = it->second.SpriteName;
    }
    // Without a configuration row the name is still empty, and LoadSprite deals with the miss.
    return LoadSprite(name);
}

}  // namespace game
