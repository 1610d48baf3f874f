#pragma once
// Sprites by name. Every sprite is made by code and registered in a sprite
// registry; the registries set with the scene are this manager's atlases, and
// `Sprites` holds single sprites besides them.

#include <string>
#include <unordered_map>
#include <vector>

#include "game/core/base_manager.h"
#include "game/core/resource_type.h"

namespace engine {
class Sprite;
class SpriteRegistry;
}  // namespace engine

namespace game {

class AssetManager : public BaseManager {
public:
    /// Shown for a name that is not found; set with the scene.
    engine::Sprite* DefaultMissingSprite = nullptr;
    /// Single sprites, registered after the atlases; not owned.
    std::vector<engine::Sprite*> Sprites;
    /// Collections of sprites, registered in list order; not owned.
    std::vector<const engine::SpriteRegistry*> SpriteAtlases;
    /// Every registered sprite by name ("(Clone)" removed from names).
    std::unordered_map<std::string, engine::Sprite*> SpritesDictionary;

    /// The registered sprite, or DefaultMissingSprite with the warning
    /// "Sprite asset reference not found: " + name.
    engine::Sprite* LoadSprite(const std::string& spriteName) const;
    bool SpriteExists(const std::string& spriteName) const {
        return SpritesDictionary.count(spriteName) != 0;
    }
    /// The sprite named by the resource's configuration row.
    engine::Sprite* GetResourceSprite(ResourceType type) const;

    /// `name` with every "(Clone)" removed.
    static std::string StripClone(std::string name);

protected:
    /// Builds the dictionary: atlases first, then single sprites; the first
    /// sprite of a name wins and each later one is warned about.
    void ColdBoot() override;

private:
    void Register(engine::Sprite* sprite);
};

}  // namespace game
