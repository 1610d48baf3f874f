#pragma once
// A gizmo picture whose colour comes from the colour-vision palette: the
// tint of its gizmo kind in the current mode, moved toward `Toward` by
// `Amount`. Its alpha is left to whatever animates it (fades, cooldowns).

#include "engine/math.h"
#include "engine/object.h"
#include "game/accessibility/accessibility_options.h"
#include "game/gizmos/gizmo_type.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PaletteTint : public engine::Component {
public:
    GizmoType Kind = GizmoType::Null;
    engine::Color Toward = engine::Color::White();
    float Amount = 0;
    /// The picture coloured; on the same object, set by the template.
    engine::SpriteRenderer* Renderer = nullptr;
    /// Or a line (the fly trap's rope): its start takes `Amount`, its end `EndAmount`.
    engine::LineRenderer* Line = nullptr;
    float EndAmount = 0;

    /// The colour of the picture in `mode` (alpha 1).
    engine::Color ColourIn(ColourVisionMode mode) const;
    void Apply(ColourVisionMode mode);

    /// Applies the mode saved for the player of the gizmo it belongs to.
    void OnEnable() override;
};

/// Adds a PaletteTint to `renderer`'s object and colours it for Normal with
/// `alpha`.
void AttachPaletteTint(engine::SpriteRenderer& renderer, GizmoType kind, float alpha, float amount,
                       engine::Color toward);

/// Adds a PaletteTint to `line`'s object and colours its two ends for Normal.
void AttachPaletteTint(engine::LineRenderer& line, GizmoType kind, float startAmount,
                       float endAmount);

/// AttachPaletteTint, returning the renderer (of whatever picture class).
template <class R>
R& TintFromPalette(R& renderer, GizmoType kind, float alpha = 1, float amount = 0,
                   engine::Color toward = engine::Color::White()) {
    AttachPaletteTint(renderer, kind, alpha, amount, toward);
    return renderer;
}

}  // namespace game
