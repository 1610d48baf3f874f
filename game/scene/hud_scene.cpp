#include "game/scene/hud_scene.h"

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/scene/scene_sprites.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::ui::TextAnchor;

// The income rate: a dark pill in the upper left, below where the Energy
// amount goes, that grows with its text.
void BuildIncomeRate(engine::ui::UIBuilder& ui, engine::ui::RectTransform& root, Game& game) {
    engine::ui::Image& pill = ui.CreateImage("IncomeRate", root, SceneSprite("ui-panel"), Color::FromBytes(20, 24, 48, 200),
                                             {}, {220, 72});
    auto& rect = *pill.rectTransform();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({24, -150});
    pill.raycastTarget = false;
    auto& row = pill.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.padding = {14, 22, 6, 6};
    row.spacing = 6;
    row.childAlignment = TextAnchor::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    auto& fit = pill.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    ui.CreateImage("Icon", pill.transform(), SceneSprite("icon-energy"), Color::White(), {}, {52, 52}).raycastTarget = false;
    engine::ui::Text& label =
        ui.CreateText("IncomeRateText", pill.transform(), "0/s", 40, Color::White(), TextAnchor::MiddleLeft, {}, {120, 60});
    label.fontStyle = platform::FontStyle::Bold;
    label.wrap = false;
    game.UIManager->IncomeRateText = &label;
    game.IncomeTracker->IncomeRateContentSizeFitter = &fit;
}

}  // namespace

void HudScene::Build(engine::Scene& scene, engine::Transform& parent, Game& game) {
    UIManager& manager = *game.UIManager;
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& canvasObject = scene.CreateObjectWith<engine::ui::RectTransform>("UICanvas", &parent);
    auto& root = canvasObject.transformAs<engine::ui::RectTransform>();
    root.SetSizeDelta(engine::Screen::ReferenceSize());
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingLayerName("UI");
    manager.GameCanvas = &canvas;
    manager.UICanvasRoot = &root;

    // The lower pane along the bottom edge: the store lists live in it.
    engine::ui::RectTransform& lower = ui.CreateRect("LowerHud", root, {}, {0, kLowerPaneHeight});
    lower.SetAnchors({0, 0}, {1, 0});
    lower.SetPivot({0.5f, 0});
    lower.SetAnchoredPosition({0, 0});
    engine::ui::RectTransform& objectStore = ui.CreateStretched("ObjectStoreUI", lower);
    manager.ObjectStoreUI = &objectStore;

    BuildIncomeRate(ui, root, game);

    // The buy multiplier sits on the object store pane's upper right corner.
    engine::ui::Button& count = ui.CreateButton("PurchaseCountButton", objectStore, "1x", SceneSprite("ui-button"),
                                                Color::FromBytes(255, 175, 50), {}, {150, 76}, 40);
    auto& countRect = count.gameObject().transformAs<engine::ui::RectTransform>();
    countRect.SetAnchors({1, 1}, {1, 1});
    countRect.SetPivot({1, 0});
    countRect.SetAnchoredPosition({-24, -6});
    manager.PurchaseCountButton = &count.gameObject();
    manager.PurchaseCountButtonText = count.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();

    // Short-lived effects draw over everything else on the canvas.
    manager.DoodadRoot = &ui.CreateStretched("Doodads", root);
}

}  // namespace game
