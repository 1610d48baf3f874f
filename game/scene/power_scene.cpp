/*
 * Builds the on-screen parts of the powers: the pane for the row of slot cards, the round HUD
 * button that opens it, and the auto-merge shortcut. Each builder makes its objects, then leaves
 * pointers to them in the UI manager, the power manager or a component, and clicks come back
 * through listeners to those same objects. The pane starts without cards: the power manager is
 * handed the card builder as a function and gets a fully wired card for each call. A builder whose
 * HUD parent is missing returns before making or wiring anything.
 */
#include "game/scene/power_scene.h"

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/economy/auto_merge_button.h"
#include "game/economy/power_list_item.h"
#include "game/economy/power_manager.h"
#include "game/scene/hud_parts.h"
#include "game/scene/list_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_transform_toggle.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using palette::kInk;

// Three cards fill the pane's row.
constexpr Vec2 kCardSize{330, 350};
// An alpha of 220 out of 255 lets a little of the universe show through the button.
const Color kHudDark = Color::FromBytes(20, 24, 48, 220);
const Color kUseColor = Color::FromBytes(70, 200, 110);
const Color kVideoColor = Color::FromBytes(120, 130, 200);

// The text starts empty; whoever keeps the returned reference fills it in. It takes no touches, so
// a label laid over a button leaves the press to the button.
engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                        float size, Color color, TextAnchor align, Vec2 position, Vec2 box) {
    engine::ui::Text& text = ui.CreateText(name, parent, "", size, color, align, position, box);
    text.fontStyle = platform::FontStyle::Bold;
    text.raycastTarget = false;
    return text;
}

// The pane of the Powers tab: a dark panel holding the row of slot cards.
void BuildPowerList(engine::ui::UIBuilder& ui, UIManager& manager, PowerManager& powers) {
    // Without the lower scroll root the pane has nowhere to go, so PowerStoreUI and the power
    // manager's list fields keep the values they had.
    if (manager.LowerScrollRoot == nullptr) return;
    RectTransform& pane = ui.CreateStretched("PowerStoreUI", *manager.LowerScrollRoot);
    manager.PowerStoreUI = &pane;
    const StoreRow list = BuildStoreRow(ui, pane, "PowerList");

    powers.TabName = BottomTabs::TabName::Powers;
    powers.ScrollRect = list.scroll;
    powers.PowerListRoot = list.content;
    // The function itself is stored, so CreateSlot must keep the shape the manager calls: a parent
    // transform in, a card out.
    powers.ItemTemplate = PowerScene::CreateSlot;
}

// On the right under the bonus button: the powers' round button, and
// around it the ring that fills while a power runs.
void BuildPowerButton(engine::ui::UIBuilder& ui, UIManager& manager) {
    if (manager.ResourcesHudUI == nullptr) return;
    // In the column of round buttons on the right, below the bonus button and its meter.
    UIButton& button =
        HudColumnButton(ui, *manager.ResourcesHudUI, "PowerButton", kHudDark, {1, 1}, {-76, -480});
    engine::ui::Image& icon = ui.CreateImage("Icon", button.transform(), SceneSprite("power-speed"),
                                             Color::White(), {}, {78, 78});
    icon.raycastTarget = false;
    // A faint track all round; on it, while a power runs, the ring that closes as it runs out.
    engine::ui::Image& track = ui.CreateImage("Track", button.transform(), SceneSprite("ui-ring"),
                                              Color::White().WithAlpha(0.18f), {}, {124, 124});
    track.raycastTarget = false;
    // The ring hangs under the track with no offset and the same 124 by 124 size, so it covers the
    // faint circle exactly and moves with it.
    engine::ui::Image& ring = ui.CreateImage("FillRing", track.transform(), SceneSprite("ui-ring"),
                                             Color::FromBytes(110, 235, 255), {}, {124, 124});
    ring.raycastTarget = false;
    ring.type = engine::ui::Image::Type::Filled;
    ring.fillMethod = engine::ui::Image::FillMethod::Radial360;
    ring.fillOrigin = engine::ui::Image::kOriginTop;
    ring.fillClockwise = true;
    // At 0 none of the ring is drawn, and the object is inactive too: showing it takes both an
    // activation and an amount.
    ring.fillAmount = 0;
    ring.gameObject().SetActive(false);
    button.onClick.AddListener([&manager] { manager.TogglePowerStore(); });
    manager.PowerStoreButton = &button.gameObject();
    manager.PowerButtonImage = &ring;
}

// On the left under the income rate: "Auto merge" for a video, sliding in
// from off the edge while it would help.
void BuildAutoMergeButton(engine::ui::UIBuilder& ui, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.ResourcesHudUI == nullptr) return;
    auto& button = ui.CreateButtonAs<UIButton>("AutoMergeButton", *manager.ResourcesHudUI, "",
                                               SceneSprite("ui-button"),
                                               Color::FromBytes(40, 180, 200), {}, {360, 90});
    RectTransform& r = RectOf(button);
    // With anchor and pivot both in the top-left corner, the position is that of the button's own
    // corner: 360 wide, it spans 24 to 384 from the HUD's left edge.
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetAnchoredPosition({24, -216});
    ui.CreateImage("Icon", button.transform(), SceneSprite("icon-auto-merge"), Color::White(),
                   {-138, 2}, {60, 60})
        .raycastTarget = false;
    // The box runs from -104 to 96 across the button; the left icon ends at -108 and the advert
    // icon starts at 110, so a wider box would run into them.
    engine::ui::Text& label = Label(ui, button.transform(), "Label", 32, Color::White(),
                                    TextAnchor::MiddleCenter, {-4, 2}, {200, 60});
    label.text = "Auto merge";
    label.wrap = false;
    // Between the two icons: smaller rather than over them.
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 24;
    ui.CreateImage("AdIcon", button.transform(), SceneSprite("icon-ad"), Color::White(), {136, 2},
                   {52, 52})
        .raycastTarget = false;
    auto& toggle = button.gameObject().AddComponent<UITransformToggle>();
    toggle.AnimatePositionDelta = true;
    // Shifted by this, the button's right edge goes from 384 to -36, just past the HUD's left
    // edge. A wider button or a larger inset needs a larger shift to hide it fully.
    toggle.LocalPositionDeltaOn = {-420, 0};
    auto& shortcut = button.gameObject().AddComponent<AutoMergeButton>();
    shortcut.Game = &game;
    shortcut.SlideToggle = &toggle;
    // The capture binds to the component, not to this function's local name for it, so it stays
    // valid after the return for as long as the component lives.
    button.onClick.AddListener([&shortcut] { shortcut.OnClick(); });
    manager.AutoMergeButtonController = &shortcut;
}

}  // namespace

// Builds one card and wires its item before returning it, so the caller just has to give it a
// power to show. The item sits on the slot's root, while everything visible hangs under the inner
// PowerItem, which the item receives as Container.
PowerListItem& PowerScene::CreateSlot(engine::Transform& parent) {
    engine::Scene& scene = parent.gameObject().scene();
    engine::ui::UIBuilder ui(scene);
    RectTransform& root = ui.CreateRect("PowerSlot", parent, {}, kCardSize);
    PowerListItem& item = root.gameObject().AddComponent<PowerListItem>();

    engine::ui::Image& container =
        ui.CreateImage("PowerItem", root, SceneSprite("ui-card"), Color::White(), {}, kCardSize);
    container.raycastTarget = false;
    engine::Transform& card = container.transform();
    item.Container = container.rectTransform();

    // Made without a sprite, since the card does not yet know its power. The square box with the
    // aspect kept lets pictures of other proportions fit undistorted.
    engine::ui::Image& icon =
        ui.CreateImage("PowerIcon", card, nullptr, Color::White(), {0, 68}, {150, 150});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    item.PowerIcon = &icon;

    item.TitleText =
        &Label(ui, card, "TitleText", 38, kInk, TextAnchor::MiddleCenter, {0, -34}, {310, 50});
    item.TitleText->resizeTextForBestFit = true;
    item.TitleText->resizeTextMinSize = 24;
    item.DescriptionText = &Label(ui, card, "DescriptionText", 30, Color::FromBytes(230, 110, 20),
                                  TextAnchor::MiddleCenter, {0, -78}, {310, 40});
    item.DescriptionText->resizeTextForBestFit = true;
    item.DescriptionText->resizeTextMinSize = 20;

    engine::ui::Button& use =
        ui.CreateButton("UseButton", card, "Use", SceneSprite("ui-button"), kUseColor,
                        PowerListItem::kUseButtonPosition, PowerListItem::kUseButtonSize, 40);
    item.UseButton = &use;
    // The item keeps both colours because the same button serves for using a power and for
    // skipping its wait.
    item.UseButtonColor = kUseColor;
    item.SkipButtonColor = Color::FromBytes(205, 80, 200);
    // The caption comes from the child that the UI builder names "Label". The result of the lookup
    // is used unchecked, so renaming that child breaks card creation here.
    item.ReadyText = use.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    use.onClick.AddListener([&item] { item.OnClick(); });
    // While cooling: "Skip 3" and a gem.
    RectTransform& skip = ui.CreateRect("SkipCost", use.transform(), {}, {180, 78});
    // Right-aligned in a box from -85 to 45, the number ends right beside the gem, which starts at
    // 44, whether it has one digit or three.
    item.SkipCostText = &Label(ui, skip, "SkipCostText", 36, Color::White(),
                               TextAnchor::MiddleRight, {-20, 2}, {130, 60});
    item.SkipCostText->wrap = false;
    ui.CreateImage("Gem", skip, SceneSprite("icon-gem"), Color::White(), {66, 3}, {44, 44})
        .raycastTarget = false;
    item.SkipCostRoot = &skip.gameObject();

    engine::ui::Button& video =
        ui.CreateButton("VideoButton", card, "", SceneSprite("ui-button"), kVideoColor,
                        PowerListItem::kVideoButtonPosition, PowerListItem::kVideoButtonSize, 30);
    engine::ui::Image& videoIcon = ui.CreateImage(
        "VideoIcon", video.transform(), SceneSprite("icon-ad"), Color::White(), {0, 3}, {58, 58});
    videoIcon.raycastTarget = false;
    item.VideoButton = &video;
    item.VideoIcon = &videoIcon;
    video.onClick.AddListener([&item] { item.OnVideoClick(); });
    // Hidden after wiring, so a new card shows just the use button until this one is activated.
    video.gameObject().SetActive(false);
    return item;
}

// The UI manager and the power manager must already exist, as both are used unchecked. The three
// builders do not depend on each other's results.
void PowerScene::Build(engine::Scene& scene, Game& game) {
    engine::ui::UIBuilder ui(scene);
    UIManager& manager = *game.UIManager;
    BuildPowerList(ui, manager, *game.PowerManager);
    BuildPowerButton(ui, manager);
    BuildAutoMergeButton(ui, game);
}

}  // namespace game
