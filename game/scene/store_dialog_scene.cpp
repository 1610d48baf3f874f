/*
 * Builds the store tab's UI tree in code and hands the pieces to the objects that run it.
 * StoreDialogScene::Build makes the store page, the crate contents dialog and the offer dialog
 * under the UI manager's dialog root, then the random offer button on the HUD canvas. Store cards
 * come from one factory, MakeItem, which the four offer lists receive as a callback and which the
 * crate contents dialog calls directly. Control returns through click listeners that hold raw
 * pointers or references to cards and managers, so those must live as long as the buttons. Texts
 * whose content depends on the game start empty, and the finished dialogs are published as
 * pointers on the UI manager.
 */
#include "game/scene/store_dialog_scene.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/core/game.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/hud_scene.h"
#include "game/scene/list_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/ui_palette.h"
#include "game/store/crate_offer_list.h"
#include "game/store/crate_offer_list_item.h"
#include "game/store/daily_deal_offer_list.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/merge_coin_offer_list.h"
#include "game/store/random_offer_manager.h"
#include "game/store/resource_offer_list_item.h"
#include "game/store/time_skip_offer_list.h"
#include "game/store/time_skip_offer_list_item.h"
#include "game/ui/crate_contents_dialog.h"
#include "game/ui/offer_dialog.h"
#include "game/ui/resource_display.h"
#include "game/ui/store_dialog.h"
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

const Color kPage = Color::FromBytes(24, 28, 58);
// One size serves the card, its overlay, its flash and the grid cell, so a change here keeps the
// four in step. Positions inside a card are fixed offsets from its centre and don't follow.
constexpr Vec2 kItemSize{StoreDialogScene::kItemWidth, StoreDialogScene::kItemHeight};
// Used twice: as the height of the page's top strip and as the scroll view's top inset, which
// keeps the cards from scrolling over the title.
constexpr float kTopBarHeight = 110;

// Passes everything on to DialogText with its last argument set to true. The text is returned by
// reference so that callers can set the alignment or keep a pointer to it.
engine::ui::Text& Bold(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                       const std::string& text, float size, Color color, Vec2 at, Vec2 box) {
    engine::ui::Text& t = DialogText(ui, parent, name, text, size, color, at, box, true);
    return t;
}

// The price on a buy button: the currency's icon and the amount beside it.
ResourceDisplay& Price(engine::ui::UIBuilder& ui, engine::Transform& button, Game& game,
                       float fontSize) {
    // The component sits on the button's own object and points at two children made here. The icon
    // has no sprite yet and the amount is empty; both belong to the ResourceDisplay from now on.
    auto& display = button.gameObject().AddComponent<ResourceDisplay>();
    display.game = &game;
    engine::ui::Image& icon =
        ui.CreateImage("CostIcon", button, nullptr, Color::White(), {-60, 2}, {60, 60});
    // The icon lies over the button, so it must not take the pointer hits meant for the button
    // below it.
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    display.ResourceIcon = &icon;
    display.AmountText =
        &Bold(ui, button, "CostText", "", fontSize, Color::White(), {30, 0}, {150, 80});
    return display;
}

// One store card: title, picture, the amount for resource offers, the buy
// button with its price, the "collected" overlay and the flash. A crate
// card also has the button that lists what the crate can hold.
StoreListItemBase* MakeItem(engine::Transform& root, StoreItemKind kind, const std::string& name,
                            Game& game) {
    // The builder is made from the root's scene because this function also runs later, from a
    // list's callback, when the builder that made the page no longer exists.
    engine::ui::UIBuilder ui(root.gameObject().scene());
    engine::ui::Image& card =
        ui.CreateImage(name, root, SceneSprite("ui-card"), Color::White(), {}, kItemSize);
    engine::Transform& c = card.transform();
    StoreListItemBase* item = nullptr;
    // The component class follows the kind, and the static_casts further down rely on this
    // pairing. A new kind needs a case here, because item is dereferenced right after the switch.
    switch (kind) {
        case StoreItemKind::Crate:
            item = &card.gameObject().AddComponent<CrateOfferListItem>();
            break;
        case StoreItemKind::Resource:
            item = &card.gameObject().AddComponent<ResourceOfferListItem>();
            break;
        case StoreItemKind::TimeSkip: {
            auto& skip = card.gameObject().AddComponent<TimeSkipOfferListItem>();
            skip.TimeSkipFlashEffectColor = Color::FromBytes(200, 204, 255, 200);
            item = &skip;
            break;
        }
    }
    item->Game = &game;

    // The title starts at 34 and may shrink to 24 to fit a long name into its 290 units, which
    // leaves 10 on either side of the 310 wide card.
    item->TitleText = &Bold(ui, c, "TitleText", "", 34, kInk, {0, 158}, {290, 70});
    item->TitleText->resizeTextForBestFit = true;
    item->TitleText->resizeTextMinSize = 24;
    // Siblings draw in the order they are created, so the glow has to come before the reward
    // picture to stay behind it.
    engine::ui::Image& glow = ui.CreateImage("Glow", c, SceneSprite("ui-glow"),
                                             Color::FromBytes(200, 215, 255), {0, 30}, {240, 240});
    glow.raycastTarget = false;
    item->RewardImage =
        &ui.CreateImage("RewardImage", c, nullptr, Color::White(), {0, 50}, {140, 140});
    item->RewardImage->preserveAspect = true;
    item->RewardImage->raycastTarget = false;

    if (kind == StoreItemKind::Resource) {
        // The amount bought, on a strip across the picture's foot.
        engine::ui::Image& strip = ui.CreateImage("RewardDisplay", c, SceneSprite("ui-panel"),
                                                  kNight, {0, -52}, {200, 56});
        strip.raycastTarget = false;
        // This second ResourceDisplay gets an amount text but no icon, since the card's
        // RewardImage already holds the picture. It is separate from the price display on the buy
        // button.
        auto& reward = strip.gameObject().AddComponent<ResourceDisplay>();
        reward.game = &game;
        reward.AmountText = &Bold(ui, strip.transform(), "RewardAmount", "", 40,
                                  Color::FromBytes(255, 215, 90), {}, {190, 56});
        // The cast is valid because the switch above added a ResourceOfferListItem for this same
        // kind.
        static_cast<ResourceOfferListItem*>(item)->RewardResourceDisplay = &reward;
    }

    // At y -140 and 96 high the button spans -188 to -92. That leaves 12 units to the card's
    // bottom edge at -200 and 12 to a resource card's amount strip, which ends at -80.
    auto& buy = ui.CreateButtonAs<UIButton>("PurchaseButton", c, "", SceneSprite("ui-button"),
                                            kGreen, {0, -140}, {260, 96});
    item->PurchaseButton = &buy;
    item->CostResourceDisplay = &Price(ui, buy.transform(), game, 40);
    // The listener copies the item pointer. The item is a component of the card that is also the
    // button's parent, so the two belong to one object tree.
    buy.onClick.AddListener([item] { item->OnClick(); });

    if (kind == StoreItemKind::Crate) {
        auto* crate = static_cast<CrateOfferListItem*>(item);
        // BuildCrateContents looks this button up by the name "ContentsButton" to hide it, so the
        // two names must stay the same. Its right edge is at 112 + 32 = 144, inside the card's
        // edge at 155.
        auto& info = ui.CreateButtonAs<UIButton>("ContentsButton", c, "i", SceneSprite("ui-circle"),
                                                 kBlue, {112, 60}, {64, 64}, 40);
        info.onClick.AddListener([crate] { crate->OnClickDisplayContents(); });
    }

    // Bought: the card dims and says so; the buy button goes.
    engine::ui::Image& collected = ui.CreateImage("CollectedOverlay", c, SceneSprite("ui-card"),
                                                  kNight.WithAlpha(0.72f), {}, kItemSize);
    // The overlay covers the whole card but lets presses through, so a crate's contents button
    // still works underneath it.
    collected.raycastTarget = false;
    ui.CreateImage("Check", collected.transform(), SceneSprite("ui-checkmark"), kGreen, {0, 40},
                   {120, 120})
        .raycastTarget = false;
    Bold(ui, collected.transform(), "CollectedText", "Collected", 40, Color::White(), {0, -120},
         {280, 60});
    // A new card starts as not collected. The item gets the overlay's root object, so one switch
    // shows or hides the dimming, the check mark and the text together.
    collected.gameObject().SetActive(false);
    item->IsCollectedRoot = &collected.gameObject();

    // Created last, so it draws above everything else on the card, the overlay included. It starts
    // inactive and fully transparent, and a new card therefore shows no flash until the effect
    // runs.
    engine::ui::Image& flash = ui.CreateImage("Flash", c, SceneSprite("ui-card"),
                                              Color::White().WithAlpha(0), {}, kItemSize);
    flash.raycastTarget = false;
    flash.gameObject().SetActive(false);
    item->FlashEffectImage = &flash;
    return item;
}

// A heading across the page.
void Heading(engine::ui::UIBuilder& ui, RectTransform& page, const char* name,
             const std::string& text) {
    // The position is left at zero because the page's column places the heading. The height of 84
    // appears both in the box and in the layout element below; keep the two equal.
    engine::ui::Text& t = Bold(ui, page, name, text, 52, Color::White(), {}, {980, 84});
    t.alignment = TextAnchor::MiddleLeft;
    t.gameObject().AddComponent<engine::ui::LayoutElement>().preferredHeightValue = 84;
}

// A grid of cards, three to a row, as tall as its rows.
template <class L>
L& List(engine::ui::UIBuilder& ui, RectTransform& page, const char* name, const char* itemPrefix,
        Game& game) {
    // Three cards and two gaps take 3 * 310 + 2 * 24 = 978 units, which fits the 1000 given here.
    // A wider card or gap must keep that sum within the width. The height is a starting value of
    // one row.
    RectTransform& grid = ui.CreateRect(name, page, {}, {1000, kItemSize.y});
    auto& layout = grid.gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    layout.cellSize = kItemSize;
    layout.spacing = {24, 24};
    layout.constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    layout.childAlignment = TextAnchor::UpperCenter;
    // The fitter takes the height from the grid's preferred size, so the page grows with the
    // number of cards: four cards make two rows, 2 * 400 + 24 = 824 units.
    auto& fit = grid.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    // The list component shares the object with the grid and uses it as the item root, so cards
    // made under that root are laid out as grid cells. L must offer the four fields set below.
    L& list = grid.gameObject().AddComponent<L>();
    list.Game = &game;
    list.ListItemRoot = &grid;
    list.ItemNamePrefix = itemPrefix;
    Game* g = &game;
    // The list decides when a card is made and of what kind; this callback adds the game, which
    // the list's call doesn't pass. It keeps a pointer, so the game must outlive the list.
    list.MakeItem = [g](engine::Transform& root, StoreItemKind kind, const std::string& item) {
        return MakeItem(root, kind, item, *g);
    };
    return list;
}

// The page is a scrolling column, and its sections appear in the order they are created here:
// daily deals, crates, merge coins, time skips. Moving a block moves its section on screen.
void BuildStore(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    RectTransform& dialogRect = ui.CreateStretched("StoreDialog", root);
    // The tab bar stays in sight (and in reach) below the store.
    dialogRect.SetOffsetMin({0, HudScene::kTabBarHeight + 30});
    auto& background = dialogRect.gameObject().AddComponent<engine::ui::Image>();
    // The dimming strength comes from BaseDialog rather than a number of its own, so the store
    // follows a change made there.
    background.color = Color::Black().WithAlpha(BaseDialog::opacityFactor);
    StoreDialog& dialog = dialogRect.gameObject().AddComponent<StoreDialog>();
    dialog.game = &game;

    engine::ui::Image& panel =
        ui.CreateImage("Panel", dialogRect, SceneSprite("ui-panel"), kPage, {}, {});
    RectTransform& p = RectOf(panel);
    // The panel is stretched, so its size comes from the offsets and not from the empty size
    // above. It keeps 12 units free at the sides, and its top edge reaches 10 units into the
    // height of the resources HUD.
    p.SetAnchors({0, 0}, {1, 1});
    p.SetOffsetMin({12, 0});
    p.SetOffsetMax({-12, -HudScene::kResourcesHudHeight + 10});

    // The page's own top strip: its name and the close button, clear of the cards.
    RectTransform& top = ui.CreateRect("TopBar", p, {}, {0, kTopBarHeight});
    // With the anchors at both upper corners, the strip's width of 0 means no difference from the
    // panel's width. The pivot at the top makes it hang down from the panel's upper edge.
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    top.SetAnchoredPosition({0, 0});
    Bold(ui, top, "Title", "Store", 60, Color::White(), {0, -4}, {600, 90});
    dialog.CloseButton =
        &ui.CreateButtonAs<UIButton>("CloseButton", top, "X", SceneSprite("ui-circle"),
                                     Color::FromBytes(90, 96, 140), {}, {86, 86}, 42);
    RectTransform& close = RectOf(*dialog.CloseButton);
    // Anchored to the strip's right end, the button keeps its place at any panel width. Its centre
    // is 60 units in and its half width is 43, which leaves 17 units to the edge.
    close.SetAnchors({1, 0.5f}, {1, 0.5f});
    close.SetAnchoredPosition({-60, -4});

    engine::ui::ScrollRect& scroll = ui.CreateScrollView("StoreScroll", p, {}, {}, false, true);
    RectTransform& view = RectOf(scroll);
    view.SetAnchors({0, 0}, {1, 1});
    view.SetOffsetMin({10, 10});
    view.SetOffsetMax({-10, -kTopBarHeight});
    dialog.ScrollRect = &scroll;
    auto& column = BuildScrollColumn(scroll, 18, {20, 20, 20, 40});
    // The column must not resize its children: the headings keep the sizes they were given, and
    // the grids take their height from their own size fitters.
    column.childControlWidth = false;
    column.childControlHeight = false;
    RectTransform& page = RectOf(column);

    // The daily deals: a heading with the time to new deals and the paid refresh.
    RectTransform& dealsHead = ui.CreateRect("DailyDealsHeading", page, {}, {1000, 90});
    // The title's box spans -500 to -20 and the timer's -40 to 280. They share 20 units, but the
    // title is aligned left and the timer right, which keeps short texts apart. The refresh button
    // starts at 290.
    Bold(ui, dealsHead, "Title", "Daily Deals", 52, Color::White(), {-260, 0}, {480, 84})
        .alignment = TextAnchor::MiddleLeft;
    engine::ui::Text& timer =
        Bold(ui, dealsHead, "RefreshTimerText", "", 30, kLavender, {120, 0}, {320, 84});
    timer.alignment = TextAnchor::MiddleRight;
    // New deals now, for a price (the offer dialog asks how to pay).
    auto& refresh =
        ui.CreateButtonAs<UIButton>("RefreshOffersButton", dealsHead, "New Deals",
                                    SceneSprite("ui-button"), kOrange, {390, 0}, {200, 80}, 30);
    dialog.RefreshOffersButton = &refresh;
    auto& deals = List<DailyDealOfferList>(ui, page, "DailyDeals", "Deal", game);
    // The timer sits in the heading, outside the grid, because a child of the grid would be laid
    // out as a card.
    deals.RefreshTimerText = &timer;
    dialog.DailyDealsList = &deals;
    // The link runs both ways: the dialog knows the list, and so does the manager when there is
    // one. Without a manager the page is still built.
    if (game.DailyDealsManager != nullptr) game.DailyDealsManager->DailyDealOfferList = &deals;

    Heading(ui, page, "CratesHeading", "Crates");
    engine::ui::Image& banner =
        ui.CreateImage("UnlockAtLevel", page, SceneSprite("ui-panel"), kNight, {}, {1000, 140});
    // The banner is a row of the column between the crates heading and the crate grid. The dialog
    // gets its root object, so the lock, the text and the panel can be switched as one.
    dialog.UnlockAtLevelRoot = &banner.gameObject();
    ui.CreateImage("Lock", banner.transform(), SceneSprite("ui-lock"), Color::White(), {-400, 0},
                   {80, 80})
        .raycastTarget = false;
    dialog.UnlockAtLevelText = &Bold(ui, banner.transform(), "UnlockAtLevelText", "", 42,
                                     Color::White(), {40, 0}, {800, 100});
    dialog.CrateOfferList = &List<CrateOfferList>(ui, page, "CrateOffers", "Crate", game);

    Heading(ui, page, "MergeCoinsHeading", "Merge Coins");
    dialog.MergeCoinOfferList =
        &List<MergeCoinOfferList>(ui, page, "MergeCoinOffers", "Coins", game);
    Heading(ui, page, "TimeSkipsHeading", "Time Skips");
    dialog.TimeSkipOfferList = &List<TimeSkipOfferList>(ui, page, "TimeSkipOffers", "Skip", game);
    // Published last, when the lists, buttons and texts above are in place, so whoever reads the
    // pointer finds a fully wired dialog.
    game.UIManager->StoreDialog = &dialog;
}

// The shell fills p with the transform that the dialog's content goes under, so it can be used
// only after BuildDialogShell has returned.
void BuildCrateContents(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog = BuildDialogShell<CrateContentsDialog>(ui, root, "CrateContentsDialog",
                                                         {860, 1000}, kNight, game, &p);
    // The crate's own card, bought here as in the store.
    auto* item =
        static_cast<CrateOfferListItem*>(MakeItem(*p, StoreItemKind::Crate, "ContentsItem", game));
    engine::Transform& card = item->transform();
    // A card is created at the centre of its parent. Moved up by 240 it spans 40 to 440, which
    // leaves the lower half to the title, down to -55, and the contents text, from -70 to -410.
    card.SetLocalPosition({0, 240});
    // The button would ask for the contents that this dialog already shows. It is hidden and not
    // removed, and the lookup tolerates a card without it.
    if (engine::Transform* info = card.Find("ContentsButton")) info->gameObject().SetActive(false);
    item->FlashEffectAfterPurchase = false;
    // This card belongs to no offer list. The dialog holds it directly and is the one to give it a
    // crate.
    dialog.Item = item;
    Bold(ui, *p, "ContentsTitle", "May contain", 44, Color::White(), {0, -20}, {760, 70});
    dialog.ContentsText =
        &DialogText(ui, *p, "ContentsText", "", 42, kLavender, {0, -240}, {760, 340});
    // The centre is placed so that the 96 wide button stays 12 units inside the 860 by 1000 panel:
    // 370 + 48 = 418 of 430, and 440 + 48 = 488 of 500. The offer dialog's cancel button keeps the
    // same margin.
    dialog.CloseButton =
        &ui.CreateButtonAs<UIButton>("CloseButton", *p, "X", SceneSprite("ui-circle"),
                                     Color::FromBytes(90, 96, 140), {370, 440}, {96, 96}, 48);
    game.UIManager->CrateContentsDialog = &dialog;
}

void BuildOffer(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    engine::Transform* p = nullptr;
    auto& dialog =
        BuildDialogShell<OfferDialog>(ui, root, "OfferDialog", {880, 900}, kNight, game, &p);
    Bold(ui, *p, "Title", "Special Offer", 64, Color::White(), {0, 350}, {780, 90});
    dialog.OfferDescription =
        &DialogText(ui, *p, "OfferDescription", "", 46, kLavender, {0, 190}, {760, 200});
    const Vec2 wide{640, 130};
    // The ways to accept stack from the top: a way not offered leaves no gap.
    RectTransform& ways = ui.CreateRect("Ways", *p, {0, -110}, {640, 430});
    auto& stack = ways.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    stack.spacing = 20;
    stack.childAlignment = TextAnchor::UpperCenter;
    // Without forced expansion the buttons stay packed at the top with the fixed spacing, instead
    // of sharing out the space that a hidden one leaves.
    stack.childForceExpandWidth = false;
    stack.childForceExpandHeight = false;
    // Builds one way to accept. The caller may pass the address of a text pointer to receive the
    // label, or null if it has no use for it. The order of the calls below is the order in the
    // stack.
    auto button = [&](const char* name, Color color, float y, const char* icon,
                      engine::ui::Text** text) -> UIButton& {
        auto& b = ui.CreateButtonAs<UIButton>(name, ways, "", SceneSprite("ui-button"), color,
                                              {0, y}, wide);
        ui.CreateImage("Icon", b.transform(), SceneSprite(icon), Color::White(), {-80, 2}, {76, 76})
            .raycastTarget = false;
        engine::ui::Text& label =
            Bold(ui, b.transform(), "Label", "", 48, Color::White(), {100, 0}, {220, 100});
        label.alignment = TextAnchor::MiddleLeft;
        if (text != nullptr) *text = &label;
        return b;
    };
    dialog.AcceptWithGemsButton =
        &button("AcceptWithGemsButton", kGreen, 10, "icon-gem", &dialog.GemButtonText);
    dialog.AcceptWithMergeCoinsButton = &button("AcceptWithMergeCoinsButton", kOrange, -140,
                                                "icon-merge-coin", &dialog.MergeCoinButtonText);
    // The dialog gets no field for this label: its wording is fixed here, while the gem and merge
    // coin labels are left empty for the dialog to fill.
    engine::ui::Text* adText = nullptr;
    dialog.AcceptWithAdButton = &button("AcceptWithAdButton", kBlue, -290, "icon-ad", &adText);
    adText->text = "Watch";
    dialog.CancelButton =
        &ui.CreateButtonAs<UIButton>("CancelButton", *p, "X", SceneSprite("ui-circle"),
                                     Color::FromBytes(90, 96, 140), {380, 390}, {96, 96}, 48);
    game.UIManager->OfferDialog = &dialog;
}

// At the HUD's right edge under the counters: a gift that slides in when a
// random offer waits, with the time it stays.
void BuildOfferButton(engine::ui::UIBuilder& ui, Game& game) {
    UIManager& manager = *game.UIManager;
    // The button needs the canvas to sit on and the manager to answer its click. If either is
    // absent, the button is left out and manager.OfferButton isn't touched.
    if (manager.UICanvasRoot == nullptr || game.RandomOfferManager == nullptr) return;
    auto& button = ui.CreateButtonAs<UIButton>("OfferButton", *manager.UICanvasRoot, "",
                                               SceneSprite("ui-panel"), kOrange, {}, {170, 150});
    RectTransform& r = RectOf(button);
    // Anchor and pivot are both the upper right corner, so x measures from the canvas's right edge
    // at any screen width. The button starts at the manager's hidden position, 240 units below the
    // resources HUD's height.
    r.SetAnchors({1, 1}, {1, 1});
    r.SetPivot({1, 1});
    r.SetAnchoredPosition({RandomOfferManager::kHiddenX, -HudScene::kResourcesHudHeight - 240});
    ui.CreateImage("Icon", button.transform(), SceneSprite("icon-gem"), Color::White(), {0, 18},
                   {80, 80})
        .raycastTarget = false;
    RandomOfferManager& offers = *game.RandomOfferManager;
    offers.OfferButtonTimer = &Bold(ui, button.transform(), "OfferButtonTimer", "", 28,
                                    Color::White(), {0, -46}, {160, 40});
    // The listener refers to the manager itself, not to a copy, so the manager must outlive the
    // button.
    button.onClick.AddListener([&offers] { offers.OnOfferButtonClicked(); });
    // Hidden until an offer waits. The UI manager gets the RectTransform rather than the button,
    // because sliding in means changing its position.
    button.gameObject().SetActive(false);
    manager.OfferButton = &r;
}

}  // namespace

// Requires game.UIManager to be set. Without a dialog root it builds nothing, the HUD's offer
// button included. The store comes first under the root so that the crate contents and offer
// dialogs, which are opened from it, draw above it.
void StoreDialogScene::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    BuildStore(ui, *manager.DialogRoot, game);
    BuildCrateContents(ui, *manager.DialogRoot, game);
    BuildOffer(ui, *manager.DialogRoot, game);
    BuildOfferButton(ui, game);
}

}  // namespace game
