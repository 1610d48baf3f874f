#include "game/core/sprite_catalog.h"

#include "engine/render/sprite.h"

namespace game {

const std::vector<std::string_view>& GameSpriteNames() {
    static const std::vector<std::string_view> names = {
        // Objects, one look per family; the configuration tints them.
        "obj-quark", "obj-particle", "obj-nucleus", "obj-atom", "obj-molecule", "obj-crystal", "obj-virus",
        "obj-cell", "obj-creature", "obj-rock", "obj-moon", "obj-planet", "obj-gas-giant", "obj-star",
        "obj-nebula", "obj-galaxy", "obj-cluster",
        // Resources.
        "icon-energy", "icon-merge-coin", "icon-gem", "icon-income-second", "icon-timeskip", "icon-card-common",
        "icon-card-rare", "icon-card-epic", "icon-crate-free", "icon-crate-wood", "icon-crate-copper",
        "icon-crate-silver", "icon-crate-gold", "icon-crate-paladium", "icon-auto-merge", "icon-ad",
        "icon-upgrade-coin", "icon-free",
        // Opened crates: a crate's picture is its resource sprite, the open one that name + "_open".
        "icon-crate-free_open", "icon-crate-wood_open", "icon-crate-copper_open", "icon-crate-silver_open",
        "icon-crate-gold_open", "icon-crate-paladium_open",
        // Powers.
        "power-drag", "power-attract", "power-speed", "power-income", "power-discount", "power-auto-merge",
        // Universe backgrounds, from the smallest scale to the largest.
        "bg-quantum", "bg-molecular", "bg-cellular", "bg-earth", "bg-solar", "bg-stellar", "bg-galactic",
        "bg-cosmic",
    };
    return names;
}

void RegisterGameSprites(engine::SpriteRegistry& registry) {
    // A plain white disc for every name until the procedural looks exist.
    for (std::string_view name : GameSpriteNames()) {
        registry.Register(std::string(name), 64, 64, [](int w, int h) {
            engine::Image image(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float dx = (x + 0.5f) / w - 0.5f;
                    float dy = (y + 0.5f) / h - 0.5f;
                    if (dx * dx + dy * dy <= 0.25f) {
                        uint8_t* p = image.At(x, y);
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
                }
            return image;
        });
    }
}

}  // namespace game
