#pragma once
// The pieces every dialog template builds with, so the dialogs of the shell,
// the economy and the prompts keep one background, one panel and one text.

#include <string>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/accessibility/palette_roles.h"
#include "game/core/game.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/base_dialog.h"
#include "game/ui/ui_button.h"

namespace game {

/// The dialog object under `root` with its darkened background, which takes
/// every touch, and its panel of `panelSize` (the first child, the part that
/// pops in) in `panelColor`, returned through `panel`.
template <class D>
D& BuildDialogShell(engine::ui::UIBuilder& ui, engine::ui::RectTransform& root, const char* name,
                    engine::Vec2 panelSize, engine::Color panelColor, Game& game,
                    engine::Transform** panel) {
    engine::ui::RectTransform& rect = ui.CreateStretched(name, root);
    auto& background = rect.gameObject().AddComponent<engine::ui::Image>();
    background.color = engine::Color::Black().WithAlpha(BaseDialog::opacityFactor);
    D& dialog = rect.gameObject().AddComponent<D>();
    dialog.game = &game;
    // Whatever a dialog set while hidden shows in the colour-vision palette when it opens.
    rect.gameObject().AddComponent<PaletteRoles>().game = &game;
    *panel = &ui.CreateImage("Panel", rect, SceneSprite("ui-panel"), panelColor, {0, 0}, panelSize)
                  .transform();
    return dialog;
}

/// A centred text that wraps in its box and lets touches through.
inline engine::ui::Text& DialogText(engine::ui::UIBuilder& ui, engine::Transform& parent,
                                    const char* name, const std::string& text, float size,
                                    engine::Color color, engine::Vec2 at, engine::Vec2 box,
                                    bool bold = false) {
    engine::ui::Text& t = ui.CreateText(name, parent, text, size, color,
                                        engine::ui::TextAnchor::MiddleCenter, at, box);
    t.wrap = true;
    t.raycastTarget = false;
    if (bold) t.fontStyle = platform::FontStyle::Bold;
    return t;
}

/// The round grey "X" in the top right corner of a panel of `panelSize`.
inline UIButton& DialogCloseButton(engine::ui::UIBuilder& ui, engine::Transform& panel,
                                   engine::Vec2 panelSize) {
    return ui.CreateButtonAs<UIButton>("CloseButton", panel, "X", SceneSprite("ui-circle"),
                                       palette::kGrey, {panelSize.x / 2 - 70, panelSize.y / 2 - 70},
                                       {96, 96}, 48);
}

/// A meter's fill: a bar that fills from the left, empty until its owner
/// sets how full it is, over whatever track is drawn under it.
inline engine::ui::Image& MeterFill(engine::ui::UIBuilder& ui, engine::Transform& parent,
                                    const char* name, engine::Color color, engine::Vec2 at,
                                    engine::Vec2 size) {
    engine::ui::Image& fill = ui.CreateImage(name, parent, SceneSprite("ui-bar"), color, at, size);
    fill.type = engine::ui::Image::Type::Filled;
    fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    return fill;
}

}  // namespace game
