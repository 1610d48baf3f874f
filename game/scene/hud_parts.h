#pragma once
// The round buttons pinned to the HUD's top corners, so the options, the
// high scores, the bonus, the powers and Regenesis keep one shape.

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/scene/scene_sprites.h"
#include "game/ui/ui_button.h"

namespace game {

/// A disc of `diameter` under the HUD's top left ({0, 1}) or top right
/// ({1, 1}) `corner`, `pivot` of it `at` from the corner.
inline UIButton& HudRoundButton(engine::ui::UIBuilder& ui, engine::Transform& hud, const char* name,
                                engine::Color color, float diameter, engine::Vec2 corner,
                                engine::Vec2 pivot, engine::Vec2 at) {
    auto& button = ui.CreateButtonAs<UIButton>(name, hud, "", SceneSprite("ui-circle"), color, {},
                                               {diameter, diameter});
    engine::ui::RectTransform& r = engine::ui::RectOf(button);
    r.SetAnchors(corner, corner);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(at);
    return button;
}

/// The small dark disc of the top right row (options, high scores), its
/// top right corner `at` from the HUD's.
inline UIButton& HudCornerButton(engine::ui::UIBuilder& ui, engine::Transform& hud,
                                 const char* name, engine::Vec2 at) {
    return HudRoundButton(ui, hud, name, engine::Color::FromBytes(20, 24, 48, 220), 84, {1, 1},
                          {1, 1}, at);
}

/// A disc of the side columns (bonus, powers, Regenesis), centred `at`
/// from the HUD's top left or top right `corner`.
inline UIButton& HudColumnButton(engine::ui::UIBuilder& ui, engine::Transform& hud,
                                 const char* name, engine::Color color, engine::Vec2 corner,
                                 engine::Vec2 at) {
    return HudRoundButton(ui, hud, name, color, 104, corner, {0.5f, 0.5f}, at);
}

}  // namespace game
