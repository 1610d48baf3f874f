/*
 * Lays out the gizmo screens: the shop row in the lower pane, the dialog that lists the gizmo
 * cards, and the dialog that shows one gizmo with its stats. Build runs once and leaves pointers
 * to the new widgets in GizmoManager, UIManager and the dialogs. The lists start empty; the three
 * Create functions are handed over as templates, and each makes one item under the parent it is
 * given. An item receives pointers to its widgets and its click handlers here, while texts that
 * vary start empty. The list of cards and the info dialog share BuildCollectionItemParts, so a
 * card looks the same in both.
 */
#include "game/scene/gizmo_scene.h"

#include "engine/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/renderer_picture.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_stats_list_item.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using palette::kGreen;
using palette::kGrey;
using palette::kInk;
using palette::kMuted;
using palette::kOrange;

// Parts are placed from the centre of their parent, so a shop card reaches 125 to each side and
// 175 up and down. The positions in CreateListItem are fixed numbers chosen for this size: the buy
// button at -124 with height 82 ends at -165, just inside the card. Change them together.
constexpr Vec2 kCardSize{250, 350};
// Fits both places that show it: 20 units are left on each side in the 960 wide card list, and 30
// in the 980 wide info dialog.
constexpr Vec2 kCollectionItemSize{920, 230};
constexpr Vec2 kStatRowSize{860, 104};
/// A gizmo picture's scale in a card: gizmos are made in universe units.
constexpr float kCardPictureScale = 0.8f;
constexpr float kItemPictureScale = 0.8f;
const Color kLockedCard = Color::FromBytes(200, 204, 220);
const Color kDarkPill = Color::FromBytes(40, 44, 70);

// Creates an empty text, bold unless told otherwise. The position is the centre of the box, so a
// text that should start at a given left edge needs that edge plus half the box width.
engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                        float size, Color color, TextAnchor align, Vec2 position, Vec2 box,
                        bool bold = true) {
    engine::ui::Text& text = ui.CreateText(name, parent, "", size, color, align, position, box);
    if (bold) text.fontStyle = platform::FontStyle::Bold;
    // A text must not catch the pointer, or it would block the tap meant for the card or button
    // behind it.
    text.raycastTarget = false;
    return text;
}

// The live picture: a rectangle that draws the gizmo made under it, clipped
// to itself; its first child's scale is the scale the gizmo takes.
engine::Transform& Picture(engine::ui::UIBuilder& ui, engine::Transform& parent, Vec2 position,
                           Vec2 size, float scale) {
    // Two nested rectangles: the outer one clips, the inner one draws what is put under it. The
    // inner one is returned, so whatever is parented to the result is clipped as well.
    RectTransform& area = ui.CreateRect("ImageArea", parent, position, size);
    area.gameObject().AddComponent<engine::ui::RectMask2D>();
    RectTransform& root = ui.CreateStretched("ImageRoot", area);
    root.gameObject().AddComponent<engine::ui::RendererPicture>();
    // Has no size and shows nothing; it exists for its scale. It must remain the first child, so
    // add nothing to the root before it.
    RectTransform& scaled = ui.CreateRect("PictureScale", root, {}, {0, 0});
    scaled.SetLocalScale(scale);
    return root;
}

// A button with the Merge Coin symbol before its label; returns the label.
engine::ui::Text& CoinButton(engine::ui::UIBuilder& ui, engine::ui::Button& button, float iconX,
                             float iconSize) {
    ui.CreateImage("CoinIcon", button.transform(), SceneSprite("icon-merge-coin"), Color::White(),
                   {iconX, 2}, {iconSize, iconSize})
        .raycastTarget = false;
    // Relies on the button having a child named Label with a Text on it. Neither lookup is
    // checked, so pass only buttons that were built with such a label.
    engine::ui::Text* label =
        button.transform().Find("Label")->gameObject().GetComponent<engine::ui::Text>();
    // Moves the label right by half the icon, so that coin and number together look centred. The
    // shop's 48 wide icon shifts it by 24, the upgrade button's 44 wide one by 22.
    RectOf(*label).SetAnchoredPosition({iconSize / 2, 0});
    label->wrap = false;
    return *label;
}

// ---------------------------------------------------------------- the shop

void BuildShopList(engine::ui::UIBuilder& ui, UIManager& manager, GizmoManager& gizmos) {
    // Without a lower pane there is no place for the shop: the function returns before it touches
    // the manager or the gizmos, and their list fields stay as they were.
    if (manager.LowerScrollRoot == nullptr) return;
    RectTransform& pane = ui.CreateStretched("GizmoStoreUI", *manager.LowerScrollRoot);
    // The pane is created at its hidden height, so the shop starts out closed.
    pane.SetAnchoredPosition({0, UIManager::kHiddenPaneY});
    manager.GizmoStoreUI = &pane;

    engine::ui::Image& panel = ui.CreateImage("Panel", pane, SceneSprite("ui-panel"),
                                              Color::FromBytes(20, 24, 48, 230), {}, {});
    RectTransform& panelRect = RectOf(panel);
    // With the anchors at the parent's corners, the offsets act as margins: 10 at the left, right
    // and bottom and 6 at the top. The upper ones are negative because they pull the edge inwards.
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetOffsetMin({10, 10});
    panelRect.SetOffsetMax({-10, -6});

    engine::ui::ScrollRect& scroll =
        ui.CreateScrollView("GizmoList", panelRect, {}, {}, true, false);
    RectTransform& scrollRect = RectOf(scroll);
    scrollRect.SetAnchors({0, 0}, {1, 1});
    scrollRect.SetOffsetMin({8, 8});
    scrollRect.SetOffsetMax({-8, -8});
    // Vertically the row only stretches: pulled down far enough it puts the
    // shop away, short of that it springs back.
    scroll.vertical = true;
    RectTransform& content = engine::ui::UIBuilder::ContentOf(scroll);
    // Pinned to the left edge and stretched over the full height. The width is left to the fitter
    // below, so the row grows to the right from its first card.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetSizeDelta({0, 0});
    auto& row = content.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 14;
    row.padding = {10, 10, 8, 8};
    row.childAlignment = TextAnchor::MiddleLeft;
    // Without this the layout would hand spare width to the cards and spread a short row over the
    // whole pane.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    // The scrolled width follows the cards. Four cards of 250 with three gaps of 14 and 10 of
    // padding at either end need 1000 + 42 + 20 = 1062.
    fit.horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;

    gizmos.TabName = BottomTabs::TabName::Gizmos;
    gizmos.ScrollRect = &scroll;
    gizmos.GizmoListRoot = &content;
    // From here the gizmo manager has all it needs to fill the row: the root to put items under,
    // the function that makes one, and the steps to run on it.
    gizmos.GizmoListItemTemplate = GizmoScene::CreateListItem;
    // The three steps capture nothing and just pass the call on to the item they are given, so
    // they stay valid whatever happens to this function's locals.
    gizmos.GizmoListItemSteps.Initialize = [](GizmoListItem& item) { item.Initialize(); };
    gizmos.GizmoListItemSteps.UpdateConfigs = [](GizmoListItem& item) { item.UpdateConfigs(); };
    gizmos.GizmoListItemSteps.UpdateUI = [](GizmoListItem& item) { item.UpdateUI(); };
}

// ---------------------------------------------------------------- the collection item

void BuildCollectionItemParts(engine::ui::UIBuilder& ui, RectTransform& root,
                              GizmoCollectionListItem& item) {
    // Expects a root of kCollectionItemSize. Horizontal positions are counted from the card's
    // edges at -460 and 460, so most parts keep their distance to an edge if the width changes.
    const float w = kCollectionItemSize.x;
    engine::ui::Image& card = ui.CreateImage("Card", root, SceneSprite("ui-card"), Color::White(),
                                             {}, kCollectionItemSize);
    engine::Transform& c = card.transform();
    auto& tap = card.gameObject().AddComponent<engine::ui::Button>();
    tap.targetGraphic = &card;
    // The whole card is a button, and without a transition it doesn't change colour when pressed.
    // The upgrade button lies on top of it and takes its own taps.
    tap.transition = engine::ui::Selectable::Transition::None;
    // Captures the item by reference. That holds because the item sits on the root above this
    // button, so the two belong to the same branch of the tree.
    tap.onClick.AddListener([&item] { item.ShowInfo(); });

    engine::ui::Image& flash =
        ui.CreateImage("Flash", c, SceneSprite("ui-card"), Color::FromBytes(255, 250, 200, 0), {},
                       kCollectionItemSize);
    // The flash covers the whole card, so it has to let taps through. It is made before the
    // picture and texts and therefore lies beneath them, and it starts transparent and switched
    // off.
    flash.raycastTarget = false;
    flash.gameObject().SetActive(false);
    item.FlashEffectImage = &flash;

    // The centre is 120 from the left edge, at -340, so the 190 wide picture spans -435 to -245
    // and leaves a gap of 25 before the texts at -220.
    item.ImageRoot = &Picture(ui, c, {-w / 2 + 120, 0}, {190, 190}, kItemPictureScale);

    const float textX = -w / 2 + 240;  // left edge of the texts
    item.TitleText =
        &Label(ui, c, "TitleText", 44, kInk, TextAnchor::MiddleLeft, {textX + 210, 66}, {420, 60});
    // A long name shrinks from 44 down to 28 to stay within its box.
    item.TitleText->resizeTextForBestFit = true;
    item.TitleText->resizeTextMinSize = 28;

    // The offset of 145 is half the pill's width, which lines its left edge up with the title's.
    // The progress bar does the same with 165 for a width of 330.
    engine::ui::Image& pill = ui.CreateImage("RarityBackground", c, SceneSprite("ui-button"),
                                             kDarkPill, {textX + 145, 14}, {290, 46});
    pill.raycastTarget = false;
    item.RarityBackgroundImage = &pill;
    item.RarityText = &Label(ui, pill.transform(), "RarityText", 28, Color::White(),
                             TextAnchor::MiddleCenter, {}, {270, 46});
    item.RarityText->wrap = false;
    item.RarityText->resizeTextForBestFit = true;
    item.RarityText->resizeTextMinSize = 20;

    // The card progress: a bar with its fill, the count over it.
    const Vec2 barAt{textX + 165, -44};
    engine::ui::Image& bar = ui.CreateImage("UpgradeProgress", c, SceneSprite("ui-bar"),
                                            Color::FromBytes(214, 218, 232), barAt, {330, 46});
    bar.raycastTarget = false;
    engine::ui::Image& fill = ui.CreateImage("Fill", bar.transform(), SceneSprite("ui-bar"),
                                             Color::FromBytes(110, 215, 135), {}, {330, 46});
    fill.raycastTarget = false;
    // A filled image shows just a part of itself, so progress can be displayed by changing the
    // filled share while the bar keeps its size and its rounded sprite isn't squeezed.
    fill.type = engine::ui::Image::Type::Filled;
    fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    item.UpgradeProgressRoot = &bar.gameObject();
    item.UpgradeProgressBar = &fill;
    // A child of the card and not of the bar, so switching off UpgradeProgressRoot doesn't hide
    // the count; it has to be hidden separately.
    item.ProgressText =
        &Label(ui, c, "ProgressText", 30, kInk, TextAnchor::MiddleCenter, barAt, {330, 46});
    item.ProgressText->wrap = false;
    // The bar's right edge is at -55 + 165 = 110 and the arrow's left edge at 145 - 26 = 119, so
    // the two don't touch. It stays hidden until something switches it on.
    engine::ui::Image& arrow = ui.CreateImage("UpgradeArrow", c, SceneSprite("ui-arrow"), kGreen,
                                              {barAt.x + 200, barAt.y + 2}, {52, 52});
    arrow.raycastTarget = false;
    arrow.transform().SetLocalRotation(180);  // the sprite points down
    arrow.gameObject().SetActive(false);
    item.UpgradeArrow = &arrow.transform();

    item.LockedText = &Label(ui, c, "LockedText", 30, kMuted, TextAnchor::MiddleCenter,
                             {barAt.x, -88}, {420, 44});

    // Centred 140 from the right edge, at 320. With a width of 220 it ends at 430, 30 inside the
    // card.
    engine::ui::Button& upgrade =
        ui.CreateButtonAs<UIButton>("UpgradeButton", c, "", SceneSprite("ui-button"), kGreen,
                                    {w / 2 - 140, -30}, {220, 96}, 40);
    upgrade.onClick.AddListener([&item] { item.OnUpgradeButtonClicked(); });
    item.UpgradeButton = &upgrade;
    item.UpgradeButtonText = &CoinButton(ui, upgrade, -66, 44);
    engine::ui::Text& caption = Label(ui, c, "UpgradeCaption", 26, kMuted, TextAnchor::MiddleCenter,
                                      {w / 2 - 140, 46}, {220, 40});
    caption.text = "Upgrade";
    // Placed in the card's coordinates first and then moved under the button with its place on
    // screen kept, where it ends up 46 + 30 = 76 above the button's centre. As a child it appears
    // and disappears with the button.
    caption.transform().SetParent(&upgrade.transform(), true);

    item.CommonColor = Color::FromBytes(184, 224, 255);
    item.RareColor = Color::FromBytes(90, 200, 250);
    item.EpicColor = Color::FromBytes(201, 139, 255);
    // All three rarities use the same sprite, so the colours above are what tells them apart.
    item.CommonBackgroundSprite = SceneSprite("ui-button");
    item.RareBackgroundSprite = SceneSprite("ui-button");
    item.EpicBackgroundSprite = SceneSprite("ui-button");
}

// ---------------------------------------------------------------- the dialogs

void BuildCollectionDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{1000, 1560};
    engine::Transform* p = nullptr;
    // The shell returns the dialog and sets p to the panel inside it. Everything below goes under
    // p, which is null until this call.
    auto& dialog = BuildDialogShell<GizmoCollectionDialog>(
        ui, root, "GizmoCollectionDialog", size, Color::FromBytes(236, 239, 250), game, &p);
    RectOf(*p->gameObject().GetComponent<engine::ui::Image>()).SetAnchoredPosition({0, 60});
    // Copies the pointer, so the collection manager must already be in Game when the dialogs are
    // built.
    dialog.GizmoCollectionManager = game.GizmoCollectionManager;
    auto& close =
        ui.CreateButtonAs<UIButton>("CloseButton", *p, "X", SceneSprite("ui-circle"), kGrey,
                                    {size.x / 2 - 70, size.y / 2 - 70}, {96, 96}, 48);
    dialog.CloseButton = &close;
    engine::ui::Text& title =
        Label(ui, *p, "Title", 64, kInk, TextAnchor::MiddleCenter, {0, size.y / 2 - 80}, {700, 90});
    title.text = "Gizmo Cards";

    // The list is 960 by 1340 around -50, so it spans -720 to 620. That leaves 35 below the
    // title's box, which ends at 655, and 60 above the panel's lower edge.
    engine::ui::ScrollRect& scroll = ui.CreateScrollView("CollectionList", *p, {0, -50},
                                                         {size.x - 40, size.y - 220}, false, true);
    RectTransform& content = engine::ui::UIBuilder::ContentOf(scroll);
    content.SetAnchors({0, 1}, {1, 1});
    // The pivot at the top makes added height extend downwards, so the first row stays at the top
    // as the list grows.
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column.spacing = 16;
    column.padding = {0, 0, 10, 20};
    column.childAlignment = TextAnchor::UpperCenter;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    // The height follows the rows. Five rows take 1150 + 64 + 30 = 1244 and fit into the view of
    // 1340; a sixth makes it 1490 and the list scrolls.
    fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    dialog.ScrollRect = &scroll;
    dialog.ListItemRoot = &content;
    dialog.GizmoCollectionListItemTemplate = GizmoScene::CreateCollectionItem;
    game.UIManager->GizmoCollectionDialog = &dialog;
}

void BuildInfoDialog(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    const Vec2 size{980, 1300};
    // The panel's upper edge, 650 above its centre. Heights below are written as distances down
    // from it, and -top is the lower edge.
    const float top = size.y / 2;
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<GizmoInfoDialog>(ui, root, "GizmoInfoDialog", size,
                                                     Color::FromBytes(236, 239, 250), game, &p);
    auto& close = ui.CreateButtonAs<UIButton>("CloseButton", *p, "X", SceneSprite("ui-circle"),
                                              kGrey, {size.x / 2 - 64, top - 64}, {96, 96}, 48);
    dialog.CloseButton = &close;

    // The kind's collection item under the close button, then what it does.
    RectTransform& itemRoot =
        ui.CreateRect("GizmoCollectionListItem", *p, {0, top - 130 - kCollectionItemSize.y / 2},
                      kCollectionItemSize);
    // One fixed item that belongs to the dialog, made of the same parts as the rows of the card
    // list. It spans 520 to 290. Unlike those rows it is given its Game here and has upgrades
    // allowed.
    auto& item = itemRoot.gameObject().AddComponent<GizmoCollectionListItem>();
    item.Game = &game;
    item.AllowUpgrades = true;
    BuildCollectionItemParts(ui, itemRoot, item);
    dialog.GizmoCollectionListItem = &item;
    dialog.DescriptionText = &Label(ui, *p, "DescriptionText", 34, kInk, TextAnchor::MiddleCenter,
                                    {0, top - 420}, {kStatRowSize.x, 96}, false);

    engine::ui::Text& stats = Label(ui, *p, "StatsTitle", 40, kMuted, TextAnchor::MiddleLeft,
                                    {0, top - 500}, {kStatRowSize.x, 56});
    stats.text = "Stats";
    // Shares the box of the Stats title; one is aligned left and the other right, so they read as
    // a single line.
    engine::ui::Text& next = Label(ui, *p, "NextLevelCaption", 30, kMuted, TextAnchor::MiddleRight,
                                   {0, top - 500}, {kStatRowSize.x, 56}, false);
    next.text = "now / next level";

    const float listTop = top - 535;
    const float listBottom = -top + 20;
    // The view fills what is left between the titles and the lower edge: from 115 down to -630, so
    // 745 high and centred at -257.5. Moving the titles means moving listTop with them.
    engine::ui::ScrollRect& scroll =
        ui.CreateScrollView("StatsList", *p, {0, (listTop + listBottom) / 2},
                            {kStatRowSize.x + 20, listTop - listBottom}, false, true);
    RectTransform& content = engine::ui::UIBuilder::ContentOf(scroll);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column.spacing = 12;
    column.padding = {0, 0, 6, 6};
    column.childAlignment = TextAnchor::UpperCenter;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    // Six rows take 624 + 60 + 12 = 696 and fit into the view; with a seventh it is 812 and the
    // list scrolls.
    fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    dialog.StatsScrollRect = &scroll;
    dialog.StatsLayoutGroup = &content;
    dialog.StatsListItemTemplate = GizmoScene::CreateStatsItem;
    game.UIManager->GizmoInfoDialog = &dialog;
}

}  // namespace

// Needs nothing but a parent: the builder is made from the parent's scene, so the function can
// serve as a template long after Build has returned.
GizmoListItem& GizmoScene::CreateListItem(engine::Transform& parent) {
    engine::ui::UIBuilder ui(parent.gameObject().scene());
    // The slot holds the item component and is what the row lays out; everything visible is on the
    // card inside it.
    RectTransform& root = ui.CreateRect("GizmoSlot", parent, {}, kCardSize);
    auto& item = root.gameObject().AddComponent<GizmoListItem>();

    engine::ui::Image& card =
        ui.CreateImage("GizmoItem", root, SceneSprite("ui-card"), Color::White(), {}, kCardSize);
    engine::Transform& c = card.transform();
    item.ContainerImage = &card;
    // Two backgrounds for the same image, so a locked card can change its look without being
    // rebuilt.
    item.NormalContainerSprite = SceneSprite("ui-card");
    item.LockedContainerSprite = SceneSprite("ui-panel");
    // A tap anywhere but the buy button: the kind in detail.
    auto& tap = card.gameObject().AddComponent<engine::ui::Button>();
    tap.targetGraphic = &card;
    tap.transition = engine::ui::Selectable::Transition::None;
    tap.onClick.AddListener([&item] { item.ShowInfo(); });

    item.TitleText =
        &Label(ui, c, "TitleText", 32, kInk, TextAnchor::MiddleCenter, {0, 140}, {230, 46});
    item.TitleText->resizeTextForBestFit = true;
    item.TitleText->resizeTextMinSize = 20;
    item.SubText =
        &Label(ui, c, "SubText", 28, kMuted, TextAnchor::MiddleCenter, {0, 104}, {230, 36});
    item.ImageRoot = &Picture(ui, c, {0, 10}, {220, 150}, kCardPictureScale);
    // Lies at the centre of the picture and is made after it, so it covers the gizmo once it is
    // switched on. It starts hidden.
    engine::ui::Image& lock =
        ui.CreateImage("Lock", c, SceneSprite("ui-lock"), Color::White(), {0, 10}, {84, 84});
    lock.raycastTarget = false;
    lock.gameObject().SetActive(false);
    item.LockIcon = &lock.gameObject();

    // Occupies nearly the same place as the buy button below, so the two are readable only one at
    // a time.
    item.UnlockText =
        &Label(ui, c, "UnlockText", 30, kMuted, TextAnchor::MiddleCenter, {0, -122}, {230, 84});
    item.UnlockText->lineSpacing = 0.95f;

    engine::ui::Button& buy = ui.CreateButtonAs<UIButton>(
        "GizmoBuyButton", c, "", SceneSprite("ui-button"), kOrange, {0, -124}, {214, 82}, 42);
    buy.onClick.AddListener([&item] { item.Buy(); });
    item.Button = &buy;
    // Keeps the label and not the button's icon, so a new price is written beside the coin and
    // leaves it alone.
    item.ButtonCostText = &CoinButton(ui, buy, -64, 48);
    return item;
}

// Leaves Game and AllowUpgrades at their defaults; a caller that needs them has to set them on the
// returned item.
GizmoCollectionListItem& GizmoScene::CreateCollectionItem(engine::Transform& parent) {
    engine::ui::UIBuilder ui(parent.gameObject().scene());
    RectTransform& root = ui.CreateRect("GizmoCollectionItem", parent, {}, kCollectionItemSize);
    auto& item = root.gameObject().AddComponent<GizmoCollectionListItem>();
    BuildCollectionItemParts(ui, root, item);
    return item;
}

GizmoStatsListItem& GizmoScene::CreateStatsItem(engine::Transform& parent) {
    engine::ui::UIBuilder ui(parent.gameObject().scene());
    RectTransform& root = ui.CreateRect("GizmoStatsItem", parent, {}, kStatRowSize);
    auto& item = root.gameObject().AddComponent<GizmoStatsListItem>();
    // Tinted, so that the white flash of a changed row shows.
    engine::ui::Image& container =
        ui.CreateImage("Container", root, SceneSprite("ui-panel"), Color::FromBytes(218, 225, 245),
                       {}, kStatRowSize);
    container.raycastTarget = false;
    item.ContainerImage = &container;
    // Fully transparent but switched on, unlike the flash of a collection card, so raising its
    // alpha is enough to show it. It lies over the container and beneath the texts made after it.
    engine::ui::Image& flash = ui.CreateImage("Flash", root, SceneSprite("ui-panel"),
                                              Color::White().WithAlpha(0), {}, kStatRowSize);
    flash.raycastTarget = false;
    item.FlashEffect = &flash;
    const float w = kStatRowSize.x;
    // The box runs from -390 to -10, which starts the title 40 inside the row's left edge at -430.
    item.StatTitle = &Label(ui, root, "StatTitle", 38, kInk, TextAnchor::MiddleLeft,
                            {-w / 2 + 40 + 190, 0}, {380, 80});
    item.StatValue = &Label(ui, root, "StatValue", 40, kInk, TextAnchor::MiddleRight,
                            {w / 2 - 320, 0}, {160, 80});
    item.StatValue->wrap = false;
    // The arrow sits between the two numbers: the present value ends at 190, the arrow covers 206
    // to 254, and the upgraded value starts at 250. The quarter turn makes it point right, from
    // the old value to the new.
    engine::ui::Image& arrow = ui.CreateImage("UpgradeArrow", root, SceneSprite("ui-arrow"), kGreen,
                                              {w / 2 - 200, 0}, {48, 48});
    arrow.raycastTarget = false;
    arrow.transform().SetLocalRotation(90);  // the sprite points down
    item.UpgradeArrow = &arrow.gameObject();
    item.StatValueUpgraded = &Label(ui, root, "StatValueUpgraded", 40, kGreen,
                                    TextAnchor::MiddleLeft, {w / 2 - 100, 0}, {160, 80});
    item.StatValueUpgraded->wrap = false;
    return item;
}

// UIManager must exist, as it is used unchecked. A missing GizmoManager skips just the shop; both
// dialogs are still built.
void GizmoScene::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    engine::ui::UIBuilder ui(scene);
    if (game.GizmoManager != nullptr) BuildShopList(ui, manager, *game.GizmoManager);
    // Dialogs go under their own root if there is one, otherwise straight onto the canvas, which
    // must then be set.
    RectTransform& dialogs =
        manager.DialogRoot != nullptr ? *manager.DialogRoot : *manager.UICanvasRoot;
    BuildCollectionDialog(ui, dialogs, game);
    BuildInfoDialog(ui, dialogs, game);
}

}  // namespace game
