#pragma once
// The HUD's colours that carry a meaning (game/scene/ui_palette.h: the
// green of going on, the blue of a plain action, the orange of the main
// action, the red of leaving, the grey of going back) follow the
// colour-vision palette. Whatever in the subtree is drawn in a role's colour
// (in any mode) is redrawn in that role's colour for the current mode: the
// pictures and texts, and the colours the dialogs, tabs and store cards keep
// to show a state. Applied when the subtree shows and whenever the choice
// changes (ColourVision).

#include "engine/math.h"
#include "engine/object.h"
#include "game/accessibility/accessibility_options.h"

namespace game {

class Game;

class PaletteRoles : public engine::Component {
public:
    /// Where the saved choice is read; unset, the nearest PaletteRoles above has it.
    Game* game = nullptr;

    /// Recolours the subtree, shown or hidden, for `mode`.
    void Apply(ColourVisionMode mode);

    void OnEnable() override;
};

/// `c` in its role's colour for `mode`, when it shows a role's colour in any
/// mode; otherwise `c` unchanged. Alpha is kept.
engine::Color InRoleColour(engine::Color c, ColourVisionMode mode);

}  // namespace game
