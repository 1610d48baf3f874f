/*
 * Builds the idle income, offline and bonus income dialogs under the dialog root, and a bonus
 * button on the top HUD. Labels that change are made empty and handed over by pointer: to the
 * dialog that shows them or, for the HUD button's meter and time, to the bonus income manager. The
 * dialogs' buttons get no click handler here; they are passed on through the dialogs' fields. Only
 * the HUD button is wired on the spot, and it finds its dialog through the UI manager when tapped.
 */
#include "game/scene/economy_dialogs.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/idle_income_dialog.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/hud_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/bonus_income_dialog.h"
#include "game/ui/offline_dialog.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using palette::kBlue;
using palette::kGreen;
using palette::kInk;
using palette::kLavender;
using palette::kMuted;
using palette::kNight;
using palette::kOrange;

// Makes a button with an empty label and returns that label through `label`, which must not be
// null. The search includes inactive children, so the text is found even while it is switched off.
UIButton& ClaimButton(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                      Color color, Vec2 at, Vec2 size, engine::ui::Text** label) {
    auto& button = ui.CreateButtonAs<UIButton>(name, parent, "", SceneSprite("ui-button"), color,
                                               at, size, 40);
    *label = button.gameObject().GetComponentInChildren<engine::ui::Text>(true);
    return button;
}

void BuildIdleIncome(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    // Null until BuildDialogShell writes the panel's address into it, so the shell has to come
    // before anything that uses `*p`.
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<IdleIncomeDialog>(ui, root, "IdleIncomeDialog", {900, 1000},
                                                      kNight, game, &p);
    DialogText(ui, *p, "Title", "Welcome back!", 66, Color::White(), {0, 410}, {800, 90}, true);
    dialog.AwayTextLabel =
        &DialogText(ui, *p, "AwayText", "", 42, Color::White(), {0, 295}, {800, 120});
    ui.CreateImage("EnergyIcon", *p, SceneSprite("icon-energy"), Color::White(), {-250, 160},
                   {110, 110})
        .raycastTarget = false;
    dialog.IncomeText =
        &DialogText(ui, *p, "IncomeText", "", 96, kOrange, {60, 160}, {520, 130}, true);

    const Vec2 wide{760, 150};
    UIButton& gems =
        ClaimButton(ui, *p, "ClaimForGemsButton", kGreen, {0, -10}, wide, &dialog.GemButtonText);
    RectTransform& gemText = engine::ui::RectOf(*dialog.GemButtonText);
    // Its own box left of the gem price (the label stretches over the button as made).
    gemText.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The size is a plain width and height only now that the anchors meet in one point; with
    // stretched anchors it would be added to the button's size. At 560 wide and centred on -80,
    // the text spans -360 to 200 and stays clear of the gem icon, which starts at 218.
    gemText.SetSizeDelta({560, 150});
    gemText.SetAnchoredPosition({-80, 0});
    ui.CreateImage("GemIcon", gems.transform(), SceneSprite("icon-gem"), Color::White(), {250, 0},
                   {64, 64})
        .raycastTarget = false;
    dialog.GemCostText = &DialogText(ui, gems.transform(), "GemCostText", "", 44, Color::White(),
                                     {320, 0}, {90, 80}, true);
    dialog.ClaimForGemsButton = &gems;

    dialog.ClaimForAdButton =
        &ClaimButton(ui, *p, "ClaimForAdButton", kBlue, {0, -190}, wide, &dialog.AdButtonText);
    // The plain claim takes the video's place: a time skip that offers it
    // never offers the video.
    engine::ui::Text* regularText = nullptr;
    // It shares its place and size with the video button, so the two must not be shown together.
    dialog.ClaimForRegularButton =
        &ClaimButton(ui, *p, "ClaimForRegularButton", kOrange, {0, -190}, wide, &regularText);
    // This wording is fixed, so the label is held only in a local. The other three labels stay
    // empty here and are reached through the dialog's fields.
    regularText->text = "Collect";
    dialog.CloseButton = &ClaimButton(ui, *p, "CloseButton", Color::FromBytes(90, 96, 140),
                                      {0, -370}, {600, 120}, &dialog.CloseButtonText);
    game.UIManager->IdleIncomeDialog = &dialog;
}

void BuildOffline(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<OfflineDialog>(ui, root, "OfflineDialog", {860, 640},
                                                   Color::White(), game, &p);
    DialogText(ui, *p, "Title", "No connection", 64, kInk, {0, 210}, {760, 90}, true);
    DialogText(ui, *p, "Body",
               "We could not check the time, so no time away counts until you are back online. "
               "Your universe plays on as usual.",
               40, kMuted, {0, 20}, {740, 240});
    // Made directly rather than with ClaimButton, which would start it with an empty label at size
    // 40.
    dialog.CloseButton = &ui.CreateButtonAs<UIButton>(
        "CloseButton", *p, "OK", SceneSprite("ui-button"), kGreen, {0, -210}, {420, 120}, 52);
    game.UIManager->OfflineDialog = &dialog;
}

void BuildBonusIncome(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<BonusIncomeDialog>(ui, root, "BonusIncomeDialog", {900, 940},
                                                       kNight, game, &p);
    DialogText(ui, *p, "Title", "Bonus Income", 66, Color::White(), {0, 370}, {800, 90}, true);
    engine::ui::Text& hint =
        DialogText(ui, *p, "Hint", "More time in the meter, a higher multiplier.", 38, kLavender,
                   {0, 285}, {800, 60});
    // One line between the title and the time: smaller rather than taller.
    hint.resizeTextForBestFit = true;
    // The lower limit for shrinking: a hint that still does not fit 800 by 60 at size 26 gets no
    // smaller, so keep translations short.
    hint.resizeTextMinSize = 26;
    dialog.TimeRemainingText =
        &DialogText(ui, *p, "TimeRemainingText", "", 56, kOrange, {0, 190}, {700, 80}, true);
    // The track, both fills and the tiers' root share this size and the centre {0, 70}, so that a
    // given share of the time falls at the same x on each of them. Move or resize them together.
    const Vec2 meter{780, 90};
    ui.CreateImage("Track", *p, SceneSprite("ui-bar"), Color::FromBytes(16, 18, 40), {0, 70}, meter)
        .raycastTarget = false;
    // The alpha of 0 keeps the ghost fill invisible at first while its colour is already set, so
    // raising the alpha is enough to show it.
    dialog.GhostProgressFill =
        &MeterFill(ui, *p, "GhostProgress", Color::FromBytes(255, 220, 120, 0), {0, 70}, meter);
    dialog.ProgressFill = &MeterFill(ui, *p, "Progress", kOrange, {0, 70}, meter);
    // An empty rect laid exactly over the meter, so whatever is placed under it can use the
    // meter's own 780 width as its scale.
    dialog.BonuseTiersRoot = &ui.CreateRect("Tiers", *p, {0, 70}, meter);
    dialog.ActiveMultiplierColor = Color::White();
    dialog.InactiveMultiplierColor = Color::FromBytes(120, 126, 170);

    const Vec2 wide{680, 140};
    engine::ui::Text* gemLabel = nullptr;
    UIButton& gems = ClaimButton(ui, *p, "GemButton", kGreen, {0, -110}, wide, &gemLabel);
    gemLabel->text = "Add time";
    // Only shifted, not given a box of its own: moving the label 90 to the left makes room for the
    // icon at 180 and the price at 260.
    RectOf(*gemLabel).SetAnchoredPosition({-90, 0});
    ui.CreateImage("GemIcon", gems.transform(), SceneSprite("icon-gem"), Color::White(), {180, 0},
                   {64, 64})
        .raycastTarget = false;
    dialog.GemCostText = &DialogText(ui, gems.transform(), "GemCostText", "", 46, Color::White(),
                                     {260, 0}, {110, 80}, true);
    dialog.GemButton = &gems;
    dialog.AdButton = &ClaimButton(ui, *p, "AdButton", kBlue, {0, -280}, wide, &dialog.AdText);
    // In a panel of 900 by 940 the centre at {380, 400} lies 70 in from the right edge and 70 down
    // from the top.
    dialog.CloseButton =
        &ui.CreateButtonAs<UIButton>("CloseButton", *p, "X", SceneSprite("ui-circle"),
                                     Color::FromBytes(90, 96, 140), {380, 400}, {96, 96}, 48);
    game.UIManager->BonusIncomeDialog = &dialog;
}

// The HUD's bonus button under the options: its meter fills with the time
// left and its label names the multiplier while a boost runs.
void BuildBonusButton(engine::ui::UIBuilder& ui, Game& game) {
    UIManager& manager = *game.UIManager;
    // Both are needed: the HUD as the parent, and the bonus manager because its fields receive the
    // meter and the time label.
    if (manager.ResourcesHudUI == nullptr || game.BonusIncomeManager == nullptr) return;
    UIButton& button = HudColumnButton(ui, *manager.ResourcesHudUI, "BonusIncomeButton", kOrange,
                                       {1, 1}, {-76, -290});
    ui.CreateImage("Icon", button.transform(), SceneSprite("icon-energy"), Color::White(), {0, 6},
                   {60, 60})
        .raycastTarget = false;
    ui.CreateImage("Track", button.transform(), SceneSprite("ui-bar"), Color::FromBytes(16, 18, 40),
                   {0, -66}, {110, 16})
        .raycastTarget = false;
    BonusIncomeManager& bonus = *game.BonusIncomeManager;
    // The same place and size as the track above, so that the fill covers it exactly when full.
    // The manager keeps these pointers, so the HUD parts must not be destroyed while it still uses
    // them.
    bonus.ProgressBarImage =
        &MeterFill(ui, button.transform(), "Meter", kOrange, {0, -66}, {110, 16});
    bonus.BoostTimeText = &DialogText(ui, button.transform(), "BoostTimeText", "", 30,
                                      Color::White(), {0, -96}, {160, 40}, true);
    bonus.BonusIncomeButton = &button.transform();
    // The dialog is read from the manager at the tap and checked for null, so a tap does nothing
    // if there is no dialog.
    button.onClick.AddListener([&manager] {
        if (manager.BonusIncomeDialog != nullptr) manager.BonusIncomeDialog->Show();
    });
}

}  // namespace

// Returns without building anything, the HUD button included, when there is no dialog root.
void EconomyDialogs::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    BuildIdleIncome(ui, *manager.DialogRoot, game);
    BuildOffline(ui, *manager.DialogRoot, game);
    BuildBonusIncome(ui, *manager.DialogRoot, game);
    BuildBonusButton(ui, game);
}

}  // namespace game
