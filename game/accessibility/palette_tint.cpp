#include "game/accessibility/palette_tint.h"

#include "engine/render/sprite_renderer.h"
#include "game/accessibility/colour_palette.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/persistence/game_state_data.h"

namespace game {

engine::Color PaletteTint::ColourIn(ColourVisionMode mode) const {
    return engine::Color::Lerp(ColourPalette::GizmoTint(mode, Kind), Toward, Amount).WithAlpha(1);
}

void PaletteTint::Apply(ColourVisionMode mode) {
    if (Renderer == nullptr) return;
    Renderer->color = ColourIn(mode).WithAlpha(Renderer->color.a);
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
    renderer.color = tint.ColourIn(ColourVisionMode::Normal).WithAlpha(alpha);
}

}  // namespace game
