/*
 * Builds the screen side of Regenesis: the prestige dialog, the level-up dialog and the HUD button
 * that opens the first of them. Each dialog starts from the shared dialog shell, which hands back
 * the panel to fill; the texts, bars and buttons that change are then stored in the dialog's
 * fields. The finished dialogs go into the UI manager, and the button looks its dialog up there
 * when pressed. The spinning ring goes to the prestige manager instead.
 */
#include "game/scene/prestige_scene.h"

#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/economy/prestige_manager.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/gizmo_scene.h"
#include "game/scene/hud_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/level_up_dialog.h"
#include "game/ui/prestige_dialog.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using palette::kGreen;
using palette::kInk;
using palette::kMuted;

// Regenesis has a colour of its own: a deep violet, its bars a bright lilac.
const Color kViolet = Color::FromBytes(120, 80, 210);
const Color kLilac = Color::FromBytes(190, 150, 255);
// The empty part of both bars in the prestige dialog, so the two read as the same kind of meter.
const Color kTrack = Color::FromBytes(225, 228, 240);

// Fills the panel from top to bottom and stores in the dialog each part that changes at run time.
// Fixed parts, such as the title and the bar tracks, are not kept.
void BuildPrestigeDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    // The shell sets this to the panel's transform; everything below dereferences it without a
    // check.
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<PrestigeDialog>(ui, root, "PrestigeDialog", {900, 1180},
                                                    Color::White(), game, &p);
    dialog.Contents = &p->gameObject().AddComponent<engine::ui::CanvasGroup>();
    DialogText(ui, *p, "Title", "Regenesis", 72, kViolet, {0, 500}, {800, 100}, true);
    dialog.CurrentLevelText =
        &DialogText(ui, *p, "CurrentLevelText", "", 52, kInk, {0, 395}, {800, 70}, true);
    dialog.EnergyBonusText =
        &DialogText(ui, *p, "EnergyBonusText", "", 46, kViolet, {0, 325}, {800, 64}, true);
    const Vec2 meter{760, 56};
    ui.CreateImage("TierTrack", *p, SceneSprite("ui-bar"), kTrack, {0, 245}, meter).raycastTarget =
        false;
    // Track, lilac fill and violet fill share one rectangle, and later siblings draw over earlier
    // ones. Made in this order, the violet covers the half-transparent lilac where they overlap,
    // and the lilac shows past its end. Swapping the two would tint the current progress.
    dialog.AfterPrestigeFill =
        &MeterFill(ui, *p, "AfterPrestigeFill", kLilac.WithAlpha(0.55f), {0, 245}, meter);
    dialog.TierFill = &MeterFill(ui, *p, "TierFill", kViolet, {0, 245}, meter);
    dialog.NextLevelText =
        &DialogText(ui, *p, "NextLevelText", "", 38, kMuted, {0, 180}, {800, 56});
    dialog.DescriptionText =
        &DialogText(ui, *p, "DescriptionText", "", 42, kInk, {0, 40}, {780, 200});

    // The run's way to the goal, under a lock until it is reached.
    ui.CreateImage("UnlockTrack", *p, SceneSprite("ui-bar"), kTrack, {40, -120}, {680, 44})
        .raycastTarget = false;
    dialog.UnlockFill = &MeterFill(ui, *p, "UnlockFill", kGreen, {40, -120}, {680, 44});
    // The bar was moved 40 to the right and shortened to 680, so it starts at -300; the lock ends
    // at -305, just left of it. Together they fill about the width of the tier meter above.
    engine::ui::Image& lock = ui.CreateImage("LockIcon", *p, SceneSprite("ui-lock"), Color::White(),
                                             {-340, -120}, {70, 70});
    lock.raycastTarget = false;
    dialog.LockIcon = &lock.gameObject();

    auto& button = ui.CreateButtonAs<UIButton>("RegenesisButton", *p, "", SceneSprite("ui-button"),
                                               kViolet, {0, -300}, {760, 170}, 44);
    // The button is made with an empty caption, so its text is fetched from the children and may
    // be missing; the sizing below is skipped then.
    dialog.ButtonText = button.gameObject().GetComponentInChildren<engine::ui::Text>(true);
    if (dialog.ButtonText != nullptr) {
        // "Regenesis at +200% (now +0.01%)" shrinks to stay on the button.
        dialog.ButtonText->wrap = true;
        dialog.ButtonText->resizeTextForBestFit = true;
        dialog.ButtonText->resizeTextMinSize = 30;
    }
    dialog.PrestigeButton = &button;
    dialog.CloseButton =
        &ui.CreateButtonAs<UIButton>("CloseButton", *p, "Not yet", SceneSprite("ui-button"),
                                     palette::kGrey, {0, -480}, {420, 110}, 44);
    game.UIManager->PrestigeDialog = &dialog;
}

// Builds the dialog with room for several kinds of reward, leaving the headline, the item and the
// description empty for the dialog to fill.
void BuildLevelUpDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<LevelUpDialog>(ui, root, "LevelUpDialog", {980, 820},
                                                   Color::White(), game, &p);
    ui.CreateImage("Glow", *p, SceneSprite("ui-glow"), kLilac.WithAlpha(0.8f), {0, 120}, {420, 420})
        .raycastTarget = false;
    dialog.HeadlineText =
        &DialogText(ui, *p, "HeadlineText", "", 62, kViolet, {0, 320}, {780, 90}, true);
    // The picture, the item text and the gizmo card root are all centred on {0, 120}, over the
    // glow. They are alternatives for one spot, so any two visible together overlap.
    dialog.RewardImage =
        &ui.CreateImage("RewardImage", *p, nullptr, Color::White(), {0, 120}, {220, 220});
    dialog.RewardImage->raycastTarget = false;
    dialog.ItemText = &DialogText(ui, *p, "ItemText", "", 58, kInk, {0, 120}, {700, 120}, true);
    dialog.GizmoCardRoot = &ui.CreateRect("GizmoCardRoot", *p, {0, 120}, {920, 230});
    // A function, not a finished card: a gizmo card is made under GizmoCardRoot when one is
    // needed.
    dialog.GizmoCardTemplate = GizmoScene::CreateCollectionItem;
    dialog.DescriptionText =
        &DialogText(ui, *p, "DescriptionText", "", 46, kInk, {0, -90}, {760, 110});
    dialog.AcceptButton = &ui.CreateButtonAs<UIButton>(
        "AcceptButton", *p, "OK", SceneSprite("ui-button"), kGreen, {0, -280}, {460, 130}, 52);
    game.UIManager->LevelUpDialog = &dialog;
}

// The HUD's Regenesis button on the left under the income rate: a violet
// disc whose ring spins while a prestige is possible.
void BuildPrestigeButton(engine::ui::UIBuilder& ui, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.ResourcesHudUI == nullptr) return;
    // Below the auto-merge shortcut, which slides in at the top left.
    UIButton& button =
        HudColumnButton(ui, *manager.ResourcesHudUI, "PrestigeButton", kViolet, {0, 1}, {76, -400});
    engine::ui::Image& ring = ui.CreateImage("PrestigeAvailableIndicator", button.transform(),
                                             SceneSprite("ui-ring"), kLilac, {0, 0}, {132, 132});
    // Neither the ring nor the icon takes touches, so a press anywhere on the disc reaches the
    // button beneath them.
    ring.raycastTarget = false;
    ui.CreateImage("Icon", button.transform(), SceneSprite("ui-sparkle"), Color::White(), {0, 0},
                   {64, 64})
        .raycastTarget = false;
    manager.PrestigeIcon = &button.transform();
    game.PrestigeManager->PrestigeAvailableIndicator = &ring.transform();
    // The dialog is looked up at the press, not now, so the button does not depend on the dialog
    // being built first, and a press without one does nothing.
    button.onClick.AddListener([&manager] {
        if (manager.PrestigeDialog != nullptr) manager.PrestigeDialog->Show();
    });
}

}  // namespace

// Without a dialog root nothing is built, not even the HUD button, which would have no dialog to
// open.
void PrestigeScene::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    BuildPrestigeDialog(ui, *manager.DialogRoot, game);
    BuildLevelUpDialog(ui, *manager.DialogRoot, game);
    BuildPrestigeButton(ui, game);
}

}  // namespace game
