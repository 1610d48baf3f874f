/*
 * Rewrites the configuration's object colours for the chosen mode and then repaints what already
 * exists. Awake subscribes Apply to the accessibility and configuration events, Start runs it
 * once, and OnDestroy takes the subscriptions back. Apply first updates the rows, remembering each
 * row's own colour in seen, and only then calls Recolour, which copies from those rows. That
 * memory is what lets a later switch, or a return to Normal, start from the configured colour.
 */
#include "game/accessibility/colour_vision.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/accessibility/colour_palette.h"
#include "game/accessibility/palette_roles.h"
#include "game/accessibility/palette_tint.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"

namespace game {
namespace {

// The trail starts at the colour moved 30% toward white, as an object's set-up makes it.
engine::Color TrailStart(engine::Color c) {
    // A channel at 0 becomes 0.3 and one at 1 stays 1; alpha moves the same way, so 0.5 becomes
    // 0.65.
    return {c.r + (1 - c.r) * 0.3f, c.g + (1 - c.g) * 0.3f, c.b + (1 - c.b) * 0.3f,
            c.a + (1 - c.a) * 0.3f};
}

}  // namespace

void ColourVision::Awake() {
    // The subscribed flag keeps a second Awake from registering Apply twice.
    if (game == nullptr || game->EventManager == nullptr || subscribed) return;
    game->EventManager->onAccessibilityChanged.Subscribe(this, &ColourVision::Apply);
    game->EventManager->onConfigUpdated.Subscribe(this, &ColourVision::Apply);
    subscribed = true;
}

void ColourVision::Start() {
    // The first resume has loaded the save by now.
    Apply();
}

void ColourVision::OnDestroy() {
    if (!subscribed || game == nullptr || game->EventManager == nullptr) return;
    game->EventManager->onAccessibilityChanged.Unsubscribe(this, &ColourVision::Apply);
    game->EventManager->onConfigUpdated.Unsubscribe(this, &ColourVision::Apply);
    subscribed = false;
}

// Entries are keyed by the configuration's address, so each object keeps its own remembered
// colours. The returned reference holds only until the next push_back on seen.
ColourVision::Seen& ColourVision::SeenFor(const Config& config) {
    for (Seen& s : seen)
        if (s.config == &config) return s;
    seen.push_back({&config, {}});
    return seen.back();
}

void ColourVision::Apply() {
    if (game == nullptr || game->PlayerData == nullptr) return;
    const ColourVisionMode mode = game->PlayerData->Accessibility.ColourVision;
    if (game->Config != nullptr) {
        // The rows hold the colour shown: objects, merges and icons made later copy it.
        // A row whose colour is not the one written last was set by its configuration.
        Seen& own = SeenFor(*game->Config);
        std::vector<ObjectConfig>& rows = game->Config->ObjectConfigList;
        // Existing rows keep their memory; added ones start with known false and so take their
        // colour from the configuration below.
        own.rows.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            Seen::Row& row = own.rows[i];
            // Tells a fresh configuration colour from this class's own output. If red was replaced
            // by orange and the row is still orange, configured stays red; without the test orange
            // would be taken as the original and Normal could not bring red back.
            if (!row.known || row.written != rows[i].SpriteColor) {
                row.configured = rows[i].SpriteColor;
                row.known = true;
            }
            // Always computed from the configured colour, never from the one shown, so changing
            // modes repeatedly does not pile one palette on another.
            row.written = ColourPalette::ObjectColour(mode, rows[i].Id, row.configured);
            rows[i].SpriteColor = row.written;
        }
    }
    // Must follow the loop above, because Recolour reads the new colours from the rows.
    Recolour(mode);
    applied = mode;
    if (Verbose) engine::Log::Info("Colour vision: " + EnumName(mode));
}

void ColourVision::Recolour(ColourVisionMode mode) {
    const Config* config = game->Config;
    // Objects and store items hold their own copies of a kind's settings, so the current colour is
    // looked up by Id. A kind no longer in the list keeps the colour it has.
    auto shown = [&](const ObjectConfig& kind) {
        if (config == nullptr) return kind.SpriteColor;
        for (const ObjectConfig& row : config->ObjectConfigList)
            if (row.Id == kind.Id) return row.SpriteColor;
        return kind.SpriteColor;
    };
    if (game->MergeableObjectManager != nullptr) {
        for (MergeableObject* o : game->MergeableObjectManager->AllObjects) {
            const engine::Color c = shown(o->Config);
            o->Config.SpriteColor = c;
            // A flash or merge fade would end in the old colour.
            engine::Tweens::Kill(engine::TweenTarget(&o->Skin, *o));
            o->Skin.color = c;
            o->Trail.startColor = TrailStart(c);
        }
    }
    if (game->ObjectStoreManager != nullptr) {
        for (ObjectStoreListItem* item : game->ObjectStoreManager->StoreListItems) {
            item->ObjectConfig.SpriteColor = shown(item->ObjectConfig);
            if (item->ObjectIcon != nullptr) item->ObjectIcon->color = item->GetSpriteColor();
        }
    }
    // Tinted pictures and role-coloured elements are found by component type across the scene, so
    // they need no registration here.
    gameObject().scene().ForEachComponent([mode](engine::Component& c) {
        if (auto* tint = dynamic_cast<PaletteTint*>(&c)) tint->Apply(mode);
        if (auto* roles = dynamic_cast<PaletteRoles*>(&c)) roles->Apply(mode);
    });
}

}  // namespace game
