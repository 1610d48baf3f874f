/*
 * Moves colours from one colour-vision mode's role palette to another's across a whole subtree.
 * Enabling the component finds the saved mode through a Game pointer and hands it to Apply, which
 * gathers graphics and state-holding widgets and passes their colours one by one through
 * InRoleColour.
 */
#include "game/accessibility/palette_roles.h"

#include <vector>

#include "engine/ui/graphic.h"
#include "game/accessibility/colour_palette.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/store/object_store_list_item.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/bottom_tabs.h"

namespace game {

engine::Color InRoleColour(engine::Color c, ColourVisionMode mode) {
    // Every mode is tried because the colour may already have been recoloured for any of them. The
    // first match wins, with Normal tested first.
    for (ColourVisionMode from : {ColourVisionMode::Normal, ColourVisionMode::Protanopia,
                                  ColourVisionMode::Deuteranopia, ColourVisionMode::Tritanopia})
        if (const std::optional<UiRole> role = ColourPalette::RoleOf(from, c))
            return ColourPalette::RoleColour(mode, *role).WithAlpha(c.a);
    return c;
}

namespace {

template <class T>
std::vector<T*> Under(const engine::GameObject& root) {
    std::vector<T*> out;
    root.GetComponentsInChildren(out, true);
    return out;
}

}  // namespace

void PaletteRoles::Apply(ColourVisionMode mode) {
    // Writes through the reference, so a colour that matches no role is stored back unchanged.
    auto recolour = [mode](engine::Color& c) { c = InRoleColour(c, mode); };
    for (engine::ui::Graphic* g : Under<engine::ui::Graphic>(gameObject())) recolour(g->color);
    // The colours a state is shown in later.
    for (AccessibilityDialog* d : Under<AccessibilityDialog>(gameObject())) {
        recolour(d->ChosenColor);
        recolour(d->UnchosenColor);
    }
    for (BottomTabs* t : Under<BottomTabs>(gameObject())) {
        recolour(t->TabSelectedColor);
        recolour(t->TabInactiveColor);
    }
    for (ObjectStoreListItem* i : Under<ObjectStoreListItem>(gameObject())) {
        recolour(i->NormalButtonColor);
        recolour(i->NewObjectButtonColor);
    }
}

void PaletteRoles::OnEnable() {
    const Game* g = game;
    // The walk passes over a PaletteRoles whose own game is unset and goes on upward. The result
    // stays local, so it is looked up afresh on each enable.
    for (engine::Transform* t = transform().parent(); g == nullptr && t != nullptr; t = t->parent())
        if (const auto* above = t->gameObject().GetComponent<PaletteRoles>()) g = above->game;
    if (g == nullptr || g->PlayerData == nullptr) return;
    Apply(g->PlayerData->Accessibility.ColourVision);
}

}  // namespace game
