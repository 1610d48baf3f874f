#include "game/scene/hud_scene.h"

#include <iterator>
#include <string>

#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_builder.h"
#include "game/accessibility/palette_roles.h"
#include "game/core/game.h"
#include "game/economy/income_tracker.h"
#include "game/scene/dialog_templates.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/event_system_init.h"
#include "game/ui/resource_display.h"
#include "game/ui/safe_area_manager.h"
#include "game/ui/text_typewriter.h"
#include "game/ui/ui_badge.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_transform_toggle.h"
#include "game/universe/fading_text.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using TabName = BottomTabs::TabName;

// The dark blue of the store's panel, which the other HUD panels share.
const Color kPanel = Color::FromBytes(20, 24, 48, 225);
const Color kTabInactive = Color::FromBytes(52, 60, 104);
// The warm orange of the store cards' buy buttons.
const Color kTabSelected = Color::FromBytes(255, 175, 50);
// Half the room between two tabs, canvas units.
constexpr float kTabGap = 5;

// Anchored to the top edge of its parent, `inset` from the sides (pivot on the top edge).
void AlongTop(RectTransform& rect, float y, float height, float inset) {
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2 * inset, height});
    rect.SetAnchoredPosition({0, y});
}

engine::ui::Text& BoldText(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                           float size, TextAnchor align, Vec2 position, Vec2 box) {
    engine::ui::Text& text =
        ui.CreateText(name, parent, "", size, Color::White(), align, position, box);
    text.fontStyle = platform::FontStyle::Bold;
    text.wrap = false;
    text.raycastTarget = false;
    return text;
}

// ---------------------------------------------------------------- the top

// One counter: the icon and the amount beside it, as wide as they are.
engine::GameObject& BuildCounter(engine::ui::UIBuilder& ui, RectTransform& strip, const char* name,
                                 const char* icon, float minAmountWidth, engine::ui::Text*& display,
                                 engine::GameObject*& iconObject) {
    RectTransform& counter = ui.CreateRect(name, strip, {}, {200, 96});
    auto& row = counter.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = TextAnchor::MiddleLeft;
    row.childControlWidth = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    engine::ui::Image& image =
        ui.CreateImage("Icon", counter, SceneSprite(icon), Color::White(), {}, {84, 84});
    image.raycastTarget = false;
    auto& size = image.gameObject().AddComponent<engine::ui::LayoutElement>();
    size.preferredWidthValue = 84;
    size.minWidthValue = 84;
    iconObject = &image.gameObject();
    display = &BoldText(ui, counter, "Amount", 56, TextAnchor::MiddleLeft, {}, {100, 80});
    display->text = "0";
    // The row is laid out again only when an amount changes magnitude, so
    // each amount keeps room for its widest text in between: Energy for
    // "99.9aa", the others for four digits.
    auto& room = display->gameObject().AddComponent<engine::ui::LayoutElement>();
    room.minWidthValue = minAmountWidth;
    return counter.gameObject();
}

struct Counters {
    engine::GameObject* energyIcon = nullptr;
    engine::GameObject* mergeCoinIcon = nullptr;
    engine::GameObject* gemIcon = nullptr;
};

// The strip of counters along the top edge; its row is laid out only after
// a change of magnitude, so the amounts carry a little room of their own.
Counters BuildResourceStrip(engine::ui::UIBuilder& ui, RectTransform& hud, UIManager& manager) {
    engine::ui::Image& strip =
        ui.CreateImage("UpperHud", hud, SceneSprite("ui-panel"), kPanel, {}, {});
    strip.raycastTarget = false;
    AlongTop(RectOf(strip), -12, 112, 12);
    auto& row = strip.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 64;
    row.padding = {24, 24, 8, 8};
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childControlWidth = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    manager.UpperHudLayoutGroup = &row;

    Counters icons;
    RectTransform& r = RectOf(strip);
    manager.EnergyUI = &BuildCounter(ui, r, "EnergyUI", "icon-energy", 250, manager.EnergyDisplay,
                                     icons.energyIcon);
    manager.MergeCoinUI = &BuildCounter(ui, r, "MergeCoinUI", "icon-merge-coin", 140,
                                        manager.MergeCoinDisplay, icons.mergeCoinIcon);
    manager.GemsUI =
        &BuildCounter(ui, r, "GemsUI", "icon-gem", 140, manager.GemsDisplay, icons.gemIcon);
    return icons;
}

// The income rate: a dark pill under the counters on the left that grows with its text.
void BuildIncomeRate(engine::ui::UIBuilder& ui, RectTransform& hud, Game& game) {
    engine::ui::Image& pill = ui.CreateImage("IncomeRate", hud, SceneSprite("ui-panel"),
                                             Color::FromBytes(20, 24, 48, 200), {}, {220, 70});
    auto& rect = *pill.rectTransform();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({24, -132});
    pill.raycastTarget = false;
    auto& row = pill.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.padding = {14, 22, 6, 6};
    row.spacing = 6;
    row.childAlignment = TextAnchor::MiddleLeft;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    auto& fit = pill.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    ui.CreateImage("Icon", pill.transform(), SceneSprite("icon-energy"), Color::White(), {},
                   {50, 50})
        .raycastTarget = false;
    engine::ui::Text& label =
        BoldText(ui, pill.transform(), "IncomeRateText", 38, TextAnchor::MiddleLeft, {}, {120, 58});
    label.text = "0/s";
    game.UIManager->IncomeRateText = &label;
    game.IncomeTracker->IncomeRateContentSizeFitter = &fit;
}

// The texts over the universe's top while something is held: the object's
// name and size on the right, a gizmo's hint in place of the counters.
void BuildDragTexts(engine::ui::UIBuilder& ui, RectTransform& hud, UIManager& manager) {
    engine::ui::Text& right =
        BoldText(ui, hud, "UpperRightText", 52, TextAnchor::UpperRight, {}, {640, 130});
    right.wrap = true;
    RectTransform& r = RectOf(right);
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetAnchoredPosition({-30, -130});
    auto& typewriter = right.gameObject().AddComponent<TextTypewriter>();
    typewriter.Text = &right;
    right.gameObject().SetActive(false);
    manager.UpperRightText = &right;
    manager.UpperRightTypewriter = &typewriter;

    engine::ui::Text& center =
        BoldText(ui, hud, "UpperCenterText", 48, TextAnchor::MiddleCenter, {}, {});
    AlongTop(RectOf(center), -12, 112, 40);
    center.gameObject().SetActive(false);
    manager.UpperCenterText = &center;
}

// ---------------------------------------------------------------- the bottom

struct TabArt {
    TabName name;
    const char* object;
    const char* label;
    const char* icon;
    Color tint;
    void (UIManager::*toggle)();
    /// Whether what the tab opens is in the game yet; the others show locked.
    bool open;
    /// What a tap on it says while it is locked.
    const char* lockedHint = "";
};

// In bar order, left to right: the object store, used most, under the thumb.
const TabArt kTabs[] = {
    {TabName::Collection, "CollectionTab", "Cards", "icon-card-rare", Color::White(),
     &UIManager::ToggleGizmoCollection, true},
    {TabName::Store, "StoreTab", "Store", "icon-crate-free", Color::White(),
     &UIManager::ToggleStore, true},
    {TabName::Powers, "PowersTab", "Powers", "power-speed", Color::White(),
     &UIManager::TogglePowerStore, true},
    {TabName::Gizmos, "GizmosTab", "Gizmos", "obstacle-hub", Color::FromBytes(150, 220, 255),
     &UIManager::ToggleGizmoStore, true},
    {TabName::Objects, "ObjectsTab", "Objects", "obj-atom", Color::FromBytes(130, 210, 255),
     &UIManager::ToggleObjectStore, true},
};

BottomTab& BuildTab(engine::ui::UIBuilder& ui, RectTransform& bar, const TabArt& art,
                    UIManager& manager) {
    RectTransform& t =
        ui.CreateRect(art.object, bar, {}, {BottomTabs::kTabWidth, BottomTabs::kTabHeight});
    BottomTab& tab = t.gameObject().AddComponent<BottomTab>();
    tab.TabName = art.name;
    tab.TabRoot = &t;
    tab.TabContent = &t.gameObject();
    // The background stops short of the tab's edges, so neighbours read apart.
    engine::ui::Image& background =
        ui.CreateImage("TabImage", t, SceneSprite("ui-tab"), kTabInactive, {}, {});
    RectTransform& b = RectOf(background);
    b.SetAnchors({0, 0}, {1, 1});
    b.SetOffsetMin({kTabGap, 0});
    b.SetOffsetMax({-kTabGap, 0});
    tab.TabImage = &background;

    // A soft light that sweeps across the tab when its badge goes up.
    engine::ui::Image& shine = ui.CreateImage("Shine", t, SceneSprite("ui-glow"),
                                              Color::White().WithAlpha(0.2f), {}, {90, 120});
    shine.raycastTarget = false;
    shine.gameObject().SetActive(false);
    tab.ShineRoot = &shine.gameObject();

    RectTransform& iconRoot = ui.CreateRect("IconRoot", t, {}, {96, 96});
    engine::ui::Image& icon =
        ui.CreateImage("TabIcon", iconRoot, SceneSprite(art.icon), art.tint, {0, 6}, {86, 86});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    tab.IconRoot = &iconRoot;
    tab.TabIcon = &icon;
    tab.IconSpriteOn = tab.IconSpriteOff = icon.sprite;

    engine::ui::Text& label =
        BoldText(ui, t, "Label", 30, TextAnchor::MiddleCenter, {0, -40}, {260, 40});
    label.text = art.label;
    label.gameObject().SetActive(false);
    tab.LabelRoot = &label.gameObject();

    // The count of things to do in the tab, on its upper right corner.
    engine::ui::Image& badgeDot = ui.CreateImage("Badge", t, SceneSprite("ui-circle"),
                                                 Color::FromBytes(230, 60, 70), {72, 46}, {54, 54});
    badgeDot.raycastTarget = false;
    engine::ui::Text& count =
        BoldText(ui, badgeDot.transform(), "Count", 32, TextAnchor::MiddleCenter, {0, 1}, {54, 54});
    UIBadge& badge = badgeDot.gameObject().AddComponent<UIBadge>();
    badge.Text = &count;
    badgeDot.gameObject().SetActive(false);
    tab.Badge = &badge;

    auto& button = t.gameObject().AddComponent<engine::ui::Button>();
    button.targetGraphic = &background;
    if (art.open) {
        void (UIManager::*toggle)() = art.toggle;
        button.onClick.AddListener([&manager, toggle] { (manager.*toggle)(); });
    } else {
        // Shown so the bar reads whole; it opens once its screen is in the game.
        button.SetInteractable(false);
        tab.LockedHint = art.lockedHint;
        icon.material = engine::Material::Grayscale;
        icon.color = icon.color.WithAlpha(0.55f);
        // Low on the right: the badge has the corner above.
        ui.CreateImage("Lock", t, SceneSprite("ui-lock"), Color::White(), {62, -22}, {42, 42})
            .raycastTarget = false;
    }
    return tab;
}

// On the store tab's upper left corner while new daily deals wait: a free
// crate in a bubble. It stays inside the tab, clear of the lower pane's cards.
void BuildCrateBubble(engine::ui::UIBuilder& ui, BottomTab& store, BottomTabs& tabs) {
    auto& bubble =
        ui.CreateButtonAs<UIButton>("StoreBubble", store.transform(), "", SceneSprite("ui-panel"),
                                    kTabSelected, {-46, 44}, {116, 50});
    BottomTabs* bar = &tabs;
    bubble.onClick.AddListener([bar] { bar->OnStoreBubbleClicked(); });
    engine::ui::Image& icon =
        ui.CreateImage("Icon", bubble.transform(), SceneSprite("icon-crate-free"), Color::White(),
                       {-34, 1}, {40, 40});
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    engine::ui::Text& label =
        BoldText(ui, bubble.transform(), "Amount", 24, TextAnchor::MiddleCenter, {18, 0}, {70, 44});
    auto& display = bubble.gameObject().AddComponent<ResourceDisplay>();
    display.game = tabs.game;
    display.AmountText = &label;
    display.ResourceIcon = &icon;
    display.SetAmount(0);
    bubble.gameObject().SetActive(false);
    tabs.StoreBubble = &display;
}

// The bar along the bottom edge: a dark strip with the tabs on it.
void BuildTabBar(engine::ui::UIBuilder& ui, RectTransform& root, UIManager& manager) {
    engine::ui::Image& strip =
        ui.CreateImage("TabBar", root, SceneSprite("ui-panel"), kPanel, {}, {});
    RectTransform& s = RectOf(strip);
    s.SetAnchors({0, 0}, {1, 0});
    s.SetPivot({0.5f, 0});
    // Its lower corners go below the screen's edge.
    s.SetSizeDelta({0, HudScene::kTabBarHeight + 30});
    s.SetAnchoredPosition({0, -30});

    const float width = BottomTabs::kTabWidth * static_cast<float>(std::size(kTabs));
    RectTransform& bar = ui.CreateRect("BottomTabs", s, {}, {width, BottomTabs::kTabHeight});
    bar.SetAnchors({0.5f, 0}, {0.5f, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetAnchoredPosition({0, 30 + 12});
    auto& row = bar.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::LowerCenter;
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;

    BottomTabs& tabs = bar.gameObject().AddComponent<BottomTabs>();
    tabs.game = manager.game;
    tabs.TabSelectedColor = kTabSelected;
    tabs.TabInactiveColor = kTabInactive;
    tabs.HorizontalLayoutGroup = &row;
    for (const TabArt& art : kTabs) tabs.Tabs.push_back(&BuildTab(ui, bar, art, manager));
    manager.BottomTabs = &tabs;
    if (BottomTab* store = tabs.FindTab(TabName::Store)) BuildCrateBubble(ui, *store, tabs);
}

// The lower pane above the tab bar; the store lists sit in it. While no
// store is open it slides down behind the bar.
void BuildLowerHud(engine::ui::UIBuilder& ui, RectTransform& root, UIManager& manager) {
    RectTransform& lower = ui.CreateRect("LowerHud", root, {}, {0, HudScene::kLowerPaneHeight});
    lower.SetAnchors({0, 0}, {1, 0});
    lower.SetPivot({0.5f, 0});
    lower.SetAnchoredPosition({0, HudScene::kTabBarHeight - 10});
    auto& toggle = lower.gameObject().AddComponent<UITransformToggle>();
    toggle.AnimatePositionDelta = true;
    toggle.LocalPositionDeltaOn = {0, -HudScene::kLowerPaneHeight};
    toggle.OnDuration = 0.25f;
    toggle.OffDuration = 0.25f;
    manager.LowerHudTransformToggle = &toggle;
    manager.LowerScrollRoot = &lower;
    manager.ObjectStoreUI = &ui.CreateStretched("ObjectStoreUI", lower);

    // The buy multiplier sits on the object store pane's upper right corner.
    engine::ui::Button& count = ui.CreateButton("PurchaseCountButton", *manager.ObjectStoreUI, "1x",
                                                SceneSprite("ui-button"),
                                                Color::FromBytes(255, 175, 50), {}, {150, 76}, 40);
    auto& countRect = RectOf(count);
    countRect.SetAnchors({1, 1}, {1, 1});
    countRect.SetPivot({1, 0});
    countRect.SetAnchoredPosition({-24, -6});
    manager.PurchaseCountButton = &count.gameObject();
    manager.PurchaseCountButtonText =
        count.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
}

// ---------------------------------------------------------------- effects

// The line a locked tab answers a tap with: white on a dark backdrop, rising
// and fading like the universe's popups.
engine::GameObject& BuildTabHint(engine::Scene& scene, engine::Transform* parent) {
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& root = scene.CreateObjectWith<RectTransform>("TabHint", parent);
    const Vec2 box{900, 64};
    root.transformAs<RectTransform>().SetSizeDelta(box);
    auto& fading = root.AddComponent<FadingText>();
    fading.Lifetime = 1.8f;
    engine::ui::Image& backdrop =
        ui.CreateImage("Backdrop", root.transform(), SceneSprite("ui-panel"), kPanel, {}, box);
    backdrop.raycastTarget = false;
    engine::ui::Text& text =
        BoldText(ui, root.transform(), "Text", 38, TextAnchor::MiddleCenter, {}, box);
    text.wrap = false;
    text.raycastTarget = false;
    fading.Text = &text;
    fading.TargetText = {&text};
    fading.TargetSprites = {&backdrop};
    fading.OriginalColor = Color::White();
    return root;
}

// Currency icons that burst out from the middle of the screen and fly into
// their counter, which pulses as each one lands.
engine::ParticleSystem& BuildDoobers(engine::Scene& scene, engine::Transform& parent,
                                     const char* name, const char* icon, engine::GameObject* target,
                                     UIManager& manager, engine::ui::Text* display) {
    auto& doobers = scene.CreateObject(name, &parent).AddComponent<engine::ParticleSystem>();
    doobers.sprite = SceneSprite(icon);
    doobers.useUnscaledTime = true;  // a zoom slows the game, not the HUD
    doobers.duration = 0.1f;
    doobers.shape = engine::ParticleSystem::Shape::Circle;
    doobers.shapeRadius = 40;
    doobers.startSpeedMin = 300;
    doobers.startSpeedMax = 650;
    doobers.drag = 0.95f;
    doobers.startSizeMin = 64;
    doobers.startSizeMax = 76;
    doobers.startLifetimeMin = 0.9f;
    doobers.startLifetimeMax = 1.3f;
    doobers.startRotationMin = -20;
    doobers.startRotationMax = 20;
    doobers.fadeOut = 0;
    doobers.endSizeScale = 0.7f;
    doobers.homingDelay = 0.3f;
    doobers.target = target;
    doobers.SetSortingLayerName(SortingLayerTable::UI);
    doobers.sortingOrder = 10;  // over the HUD and its dialogs
    if (display != nullptr) {
        UIManager* ui = &manager;
        engine::Transform* pulsed = &display->transform();
        doobers.onParticleArrived = [ui, pulsed] {
            ui->AnimatePulse(*pulsed, UIManager::kPulseScale, UIManager::kPulseScale,
                             UIManager::kPulseTime);
        };
    }
    return doobers;
}

}  // namespace

void HudScene::Build(engine::Scene& scene, engine::Transform& parent, Game& game) {
    UIManager& manager = *game.UIManager;
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& canvasObject = scene.CreateObjectWith<RectTransform>("UICanvas", &parent);
    auto& root = canvasObject.transformAs<RectTransform>();
    root.SetSizeDelta(engine::Screen::ReferenceSize());
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    // A drag starts after the same distance under the finger on any screen.
    canvasObject.AddComponent<EventSystemInit>();
    canvas.SetSortingLayerName(SortingLayerTable::UI);
    manager.GameCanvas = &canvas;
    manager.UICanvasRoot = &root;
    // The HUD's and the dialogs' meaningful colours follow the colour-vision choice.
    canvasObject.AddComponent<PaletteRoles>().game = &game;

    // Where the universe shows: below the top HUD (and a banner, if any).
    RectTransform& area = ui.CreateStretched("UniverseArea", root);
    area.SetOffsetMax({0, -kResourcesHudHeight});
    manager.UniverseArea = &area;

    // Back to front: the lower pane slides behind the tab bar.
    BuildLowerHud(ui, root, manager);
    BuildTabBar(ui, root, manager);

    RectTransform& hud = ui.CreateRect("ResourcesHudUI", root, {}, {});
    AlongTop(hud, 0, kResourcesHudHeight, 0);
    manager.ResourcesHudUI = &hud;
    Counters icons = BuildResourceStrip(ui, hud, manager);
    BuildIncomeRate(ui, hud, game);
    BuildDragTexts(ui, hud, manager);

    engine::Transform& doobers = scene.CreateObject("Doobers", &parent).transform();
    manager.EnergyDoobers = &BuildDoobers(scene, doobers, "EnergyDoobers", "icon-energy",
                                          icons.energyIcon, manager, manager.EnergyDisplay);
    manager.MergeCoinDoobers =
        &BuildDoobers(scene, doobers, "MergeCoinDoobers", "icon-merge-coin", icons.mergeCoinIcon,
                      manager, manager.MergeCoinDisplay);
    manager.GemDoobers = &BuildDoobers(scene, doobers, "GemDoobers", "icon-gem", icons.gemIcon,
                                       manager, manager.GemsDisplay);

    // Dialogs over the HUD; short-lived effects over everything else on the canvas.
    manager.DialogRoot = &ui.CreateStretched("Dialogs", root);
    // Dialogs keep clear of a notch; the HUD's strips are laid out inside it already.
    canvasObject.AddComponent<SafeAreaManager>().SafeAreaTargets = {manager.DialogRoot};
    manager.DoodadRoot = &ui.CreateStretched("Doodads", root);
    DialogTemplates::Build(scene, game);
    manager.TabHintTemplate = {"TabHint", BuildTabHint};
}

}  // namespace game
