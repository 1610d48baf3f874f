/*
 * Builds the save notice on a canvas of its own: a red panel stretched along the top, with a text
 * inside. The notice component sits on the canvas and gets the panel, the text and a pointer to
 * the message, so it can show and fill the panel later.
 */
#include "game/scene/save_notice_template.h"

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/ui/save_notice.h"

namespace game {

SaveNotice& BuildSaveNotice(engine::Scene& scene, engine::Transform& parent,
                            const std::string* message) {
    using engine::Color;
    using engine::ui::RectTransform;
    // The panel and its text are made through this builder, the canvas object straight through the
    // scene.
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& canvasObject =
        scene.CreateObjectWith<RectTransform>("SaveNoticeCanvas", &parent);
    auto& root = canvasObject.transformAs<RectTransform>();
    root.SetSizeDelta(engine::Screen::ReferenceSize());
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingLayerName(SortingLayerTable::UI);
    canvas.sortingOrder = 100;  // in front of the HUD and the store

    // Below the resource counters, over the universe; it takes no touches,
    // so play goes on under it.
    engine::ui::Image& panel = ui.CreateImage("SaveNoticePanel", root, SceneSprite("ui-panel"),
                                              Color::FromBytes(120, 30, 30, 235), {}, {});
    panel.raycastTarget = false;
    RectTransform& rect = engine::ui::RectOf(panel);
    // Stretched between the top corners, the panel is as wide as its parent less 80, or 40 free on
    // each side: 1000 on a parent 1080 wide. Its height is a fixed 380, starting 260 below the
    // top.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-80, 380});
    rect.SetAnchoredPosition({0, -260});

    engine::ui::Text& text =
        ui.CreateText("SaveNoticeText", panel.transform(), "", 38, Color::White(),
                      engine::ui::TextAnchor::MiddleCenter, {}, {});
    text.wrap = true;
    text.raycastTarget = false;
    RectTransform& textRect = engine::ui::RectOf(text);
    // Fills the panel less 30 at each side and 20 above and below.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({-60, -40});
    textRect.SetAnchoredPosition({0, 0});
    // Just the panel is hidden; the notice component on the canvas stays active and can bring it
    // back.
    panel.gameObject().SetActive(false);

    SaveNotice& notice = canvasObject.AddComponent<SaveNotice>();
    // The pointer is kept, not a copy, so later changes to the string are visible to the notice.
    notice.Message = message;
    notice.Panel = &panel.gameObject();
    notice.Text = &text;
    return notice;
}

}  // namespace game
