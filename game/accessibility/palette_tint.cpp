/*
 * Derives a picture's or line's colour from the palette tint of a gizmo kind, blended toward a
 * second colour. The attach functions fill in the component and colour it for Normal; enabling it
 * later recolours it for the player's saved mode.
 */
#include "game/accessibility/palette_tint.h"

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/accessibility/colour_palette.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/persistence/game_state_data.h"

namespace game {

engine::Color PaletteTint::ColourIn(ColourVisionMode mode) const {
    // An Amount of 0 gives the plain tint, 0.25 a quarter of the way to Toward, and 1 Toward
    // itself.
    return engine::Color::Lerp(ColourPalette::GizmoTint(mode, Kind), Toward, Amount).WithAlpha(1);
}

void PaletteTint::Apply(ColourVisionMode mode) {
    // The alpha is read back from the renderer, so a mode change in the middle of a fade does not
    // disturb it.
    if (Renderer != nullptr) Renderer->color = ColourIn(mode).WithAlpha(Renderer->color.a);
    if (Line != nullptr) {
        Line->startColor = ColourIn(mode).WithAlpha(Line->startColor.a);
        Line->endColor =
            engine::Color::Lerp(ColourPalette::GizmoTint(mode, Kind), Toward, EndAmount)
                .WithAlpha(Line->endColor.a);
    }
}

void PaletteTint::OnEnable() {
    const Gizmo* gizmo = gameObject().GetComponentInParent<Gizmo>();
    if (gizmo == nullptr || gizmo->Game == nullptr || gizmo->Game->PlayerData == nullptr) return;
    Apply(gizmo->Game->PlayerData->Accessibility.ColourVision);
}

void AttachPaletteTint(engine::SpriteRenderer& renderer, GizmoType kind, float alpha, float amount,
                       engine::Color toward) {
    auto& tint = renderer.gameObject().AddComponent<PaletteTint>();
    tint.Kind = kind;
    tint.Amount = amount;
    tint.Toward = toward;
    tint.Renderer = &renderer;
    // ColourIn reads Kind, Amount and Toward, so they have to be set before this.
    renderer.color = tint.ColourIn(ColourVisionMode::Normal).WithAlpha(alpha);
}

void AttachPaletteTint(engine::LineRenderer& line, GizmoType kind, float startAmount,
                       float endAmount) {
    auto& tint = line.gameObject().AddComponent<PaletteTint>();
    tint.Kind = kind;
    tint.Amount = startAmount;
    tint.EndAmount = endAmount;
    tint.Line = &line;
    // No alpha is passed for a line: Apply keeps the one each end already has.
    tint.Apply(ColourVisionMode::Normal);
}

}  // namespace game
