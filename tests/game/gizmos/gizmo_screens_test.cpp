// The gizmo screens: the shop card's price, states and purchase, the
// collection item's upgrade, the collection dialog behind the Cards tab, and
// the info dialog's stat rows.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_collection_dialog.h"
#include "game/gizmos/gizmo_collection_list_item.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_info_dialog.h"
#include "game/gizmos/gizmo_list_item.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/gizmos/gizmo_stats_list_item.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/scene/gizmo_scene.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using game::GizmoStatType;
using game::GizmoType;
using TabName = game::BottomTabs::TabName;

// A gizmo of any kind that only shows a disc: enough to be placed, counted,
// saved and pictured.
class TestGizmo : public game::Gizmo {
public:
    // Starts as a bumper and is overwritten right after the component is added, since AddComponent
    // takes no kind here.
    GizmoType kind = GizmoType::Bumper;
    GizmoType Type() const override { return kind; }
};

// Builds the gizmo in the parent's own scene, so the same function serves the universe and a
// card's picture. The scene keeps the object; callers get a reference and do not delete it.
game::Gizmo& MakeTestGizmo(engine::Transform& parent, GizmoType kind) {
    engine::GameObject& object = parent.gameObject().scene().CreateObject("TestGizmo", &parent);
    object.AddComponent<engine::SpriteRenderer>().sprite =
        engine::SpriteRegistry::Global().Find("ui-circle");
    auto& gizmo = object.AddComponent<TestGizmo>();
    gizmo.kind = kind;
    return gizmo;
}

// Makes a shop row. The order of stats matters, because the info dialog lists its rows in that
// order, and the cost list holds the price of the first gizmo, the second and so on.
game::GizmoConfig Kind(GizmoType type, std::vector<int32_t> cost, int32_t unlockLevel,
                       std::vector<GizmoStatType> stats,
                       game::ResourceType rarity = game::ResourceType::CommonGizmoCard) {
    game::GizmoConfig c;
    c.GizmoType = type;
    c.RarityType = rarity;
    c.Name = game::EnumName(type);
    c.Cost = std::move(cost);
    c.UnlockPlayerLevel = unlockLevel;
    c.StatTypes = std::move(stats);
    return c;
}

// Makes a level row. Size and speed are 1 at every level, so those stats show no change after an
// upgrade; force and cooldown are the ones the tests vary. A maxCount of 0 means no limit.
game::GizmoLevelConfig Level(GizmoType type, int32_t level, int32_t cards, int32_t coins,
                             int32_t maxCount, float force, float cooldown) {
    game::GizmoLevelConfig r;
    r.GizmoType = type;
    r.Level = level;
    r.CardCost = cards;
    r.UpgradeCost = coins;
    r.MaxCount = maxCount;
    r.Force = force;
    r.CooldownTime = cooldown;
    r.Size = 1;
    r.Speed = 1;
    return r;
}

// Counts one event.
struct Counter {
    // Hit matches an event without arguments. The tests read the count directly.
    int count = 0;
    void Hit() { ++count; }
};

// Runs the whole headless game with three kinds chosen to reach different card states. Tests
// change coins, cards or placed gizmos and then read the live widgets, mostly without running a
// frame, so the screens must follow such changes at once.
class GizmoScreensTest : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    // The references below are initialised in the order they are declared, each from the ones
    // above, so hg has to stay first and g second.
    game::Game& g = hg.Game();
    game::GizmoManager& gizmos = *g.GizmoManager;
    game::GizmoCollectionManager& collection = *g.GizmoCollectionManager;
    game::UIManager& ui = *g.UIManager;

    // The bumper: no limit, three prices, two levels and a top one. The
    // lazer: locked until level 5, at most 2. The speed pad: at most 1.
    void SetUp() override {
        // Starts without coins, so a button becomes pressable only after a test hands some out.
        g.SetMergeCoins(0);
        g.Config->GizmoConfigList = {
            Kind(GizmoType::Bumper, {10, 20, 40}, 1,
                 {GizmoStatType::MaxCount, GizmoStatType::Force, GizmoStatType::CooldownTime}),
            Kind(GizmoType::Lazer, {15}, 5, {GizmoStatType::MaxCount},
                 game::ResourceType::RareGizmoCard),
            Kind(GizmoType::SpeedPad, {8}, 1, {GizmoStatType::Size, GizmoStatType::Speed}),
        };
        // The costs in a row are those of leaving that level. The bumper's third row is its top
        // and costs nothing, because no fourth row follows.
        g.Config->GizmoLevelConfigList = {
            Level(GizmoType::Bumper, 1, 2, 10, 0, 1, 3),
            Level(GizmoType::Bumper, 2, 4, 25, 0, 1.5f, 2.5f),
            Level(GizmoType::Bumper, 3, 0, 0, 0, 2, 2),
            Level(GizmoType::Lazer, 1, 1, 10, 2, 1, 6),
            Level(GizmoType::Lazer, 2, 2, 20, 2, 1, 5),
            Level(GizmoType::SpeedPad, 1, 2, 10, 1, 1, 0),
        };
        // The templates must be registered before the rebuild below, since the shop cards make
        // their live pictures through them.
        for (GizmoType type : {GizmoType::Bumper, GizmoType::Lazer, GizmoType::SpeedPad})
            gizmos.GizmoTemplates[type] = [type](engine::Transform& parent) -> game::Gizmo& {
                // The kind is captured by value, because the manager keeps the function long after
                // the loop variable is gone.
                return MakeTestGizmo(parent, type);
            };
        // The shop and the collection are rebuilt for the new rows.
        g.EventManager->onConfigUpdated.Raise();
        hg.Frames(1);
    }

    // A missing card is recorded as a failure and the first card is returned, so callers need no
    // null check. The list must not be empty. Look the card up again after ResetListItems, which
    // rebuilds the list.
    game::GizmoListItem& Card(GizmoType type) {
        for (game::GizmoListItem* item : gizmos.GizmoListItems)
            if (item->GizmoConfig.GizmoType == type) return *item;
        ADD_FAILURE() << "no card for " << game::EnumName(type);
        return *gizmos.GizmoListItems.front();
    }
    // Same search and same fallback as Card, over the dialog's items.
    game::GizmoCollectionListItem& CollectionItem(GizmoType type) {
        for (game::GizmoCollectionListItem* item :
             ui.GizmoCollectionDialog->GizmoCollectionListItems)
            if (item->GizmoConfig.GizmoType == type) return *item;
        ADD_FAILURE() << "no collection item for " << game::EnumName(type);
        return *ui.GizmoCollectionDialog->GizmoCollectionListItems.front();
    }
    game::GizmoConfig ConfigOf(GizmoType type) { return gizmos.GetGizmoConfigByType(type); }
    // Places gizmos without paying, so neither coins nor purchase counts move. With n at 0 it just
    // refreshes the cards. The refresh is called by hand, since this route skips the purchase.
    void Place(GizmoType type, int n) {
        for (int i = 0; i < n; ++i) ASSERT_NE(gizmos.CreateGizmo(type), nullptr);
        gizmos.UpdateListItems();
    }
    int Placed(GizmoType type) const {
        return static_cast<int>(gizmos.GetGizmosInUniverse(type).size());
    }
    // Reads the copy written to the host's settings, not the live game data, so it proves that a
    // save has really happened by the time it is called.
    game::GameStateData SavedState() const {
        game::GameStateData saved;
        EXPECT_TRUE(
            game::FromJson(hg.Host().Settings().GetString(game::PersistenceManager::SaveMirrorKey),
                           saved, nullptr));
        return saved;
    }
    // Looks at the object's own active flag and not at its parents, so a widget can count as shown
    // while its screen is closed.
    static bool Shown(const engine::Component* c) { return c->gameObject().activeSelf(); }

    /// A finger at a canvas point, one frame.
    void Pointer(platform::PlatformEvent::Type type, engine::Vec2 at) {
        // Tests give canvas points, while platform events carry screen points. Without the
        // conversion the finger would land elsewhere.
        const engine::Vec2 px = engine::Screen::CanvasToScreen(at);
        platform::PlatformEvent event{type};
        event.x = px.x;
        event.y = px.y;
        hg.Host().Engine().QueueEvent(event);
        // One frame per event, so a press and a release are handled one after the other and not in
        // the same frame.
        hg.Frames(1);
    }
    /// A slow pull straight down from `from`, then let go.
    void Pull(engine::Vec2 from, float distance) {
        Pointer(platform::PlatformEvent::Type::PointerDown, from);
        // Moves go in steps of 20 so the list sees a drag and not a jump. A pull of 40 is a press,
        // moves at 20 and 40, and a release at 40: four frames. Keep the distance a multiple of
        // 20, or the release itself makes the last step.
        for (float y = 20; y <= distance; y += 20)
            Pointer(platform::PlatformEvent::Type::PointerMove, from - engine::Vec2{0, y});
        Pointer(platform::PlatformEvent::Type::PointerUp, from - engine::Vec2{0, distance});
    }
};

// ---------------------------------------------------------------- the shop card

TEST_F(GizmoScreensTest, EachFurtherGizmoCostsTheNextPriceAndTheLastOneRepeats) {
    game::GizmoListItem& bumper = Card(GizmoType::Bumper);
    struct Case {
        int placed;
        int32_t cost;
    };
    int placed = 0;
    // The number of placed gizmos picks the price: none gives 10, one gives 20, two give 40. With
    // five placed the list has run out and its last price, 40, stays.
    for (Case c : {Case{0, 10}, Case{1, 20}, Case{2, 40}, Case{5, 40}}) {
        // The cases hold totals, so just the difference is added: 0, 1, 1 and then 3.
        Place(GizmoType::Bumper, c.placed - placed);
        placed = c.placed;
        EXPECT_EQ(bumper.MergeCoinCost(), c.cost) << c.placed << " placed";
    }
    g.SetMergeCoins(100);
    EXPECT_EQ(bumper.ButtonCostText->text, "40");
    // Without a limit the card shows no count and never stops selling.
    EXPECT_FALSE(Shown(bumper.SubText));
    EXPECT_TRUE(Shown(bumper.Button));
}

TEST_F(GizmoScreensTest, TheCardIsLockedAtItsLimitOrForSaleInThatOrder) {
    // More than any price in the table, so a missing button in the next checks cannot be due to
    // lack of coins.
    g.SetMergeCoins(100);
    // Locked (and its limit not reached): the unlock level, no button.
    game::GizmoListItem& lazer = Card(GizmoType::Lazer);
    EXPECT_FALSE(Shown(lazer.Button));
    EXPECT_FALSE(lazer.Button->interactable());
    EXPECT_FALSE(Shown(lazer.ButtonCostText));
    EXPECT_TRUE(Shown(lazer.UnlockText));
    EXPECT_EQ(lazer.UnlockText->text, "Unlocks at level 5");
    EXPECT_EQ(lazer.SubText->text, "Locked");
    EXPECT_EQ(lazer.ContainerImage->sprite, lazer.LockedContainerSprite);
    // Called directly, because the button is hidden. The purchase must refuse by itself and leave
    // the coins alone.
    lazer.Buy();
    EXPECT_EQ(Placed(GizmoType::Lazer), 0);
    EXPECT_EQ(g.MergeCoins(), 100);

    // A card of it unlocks it before its level: for sale, with its count.
    collection.IncrementGizmoCards(GizmoType::Lazer, 1);
    // No frame has run since the card was added; the card's event alone must bring the shop up to
    // date.
    EXPECT_TRUE(Shown(lazer.Button));
    EXPECT_TRUE(lazer.Button->interactable());
    EXPECT_EQ(lazer.ButtonCostText->text, "15");
    EXPECT_FALSE(Shown(lazer.UnlockText));
    EXPECT_EQ(lazer.SubText->text, "0/2");
    EXPECT_EQ(lazer.ContainerImage->sprite, lazer.NormalContainerSprite);

    // At its limit: no button; the first match wins, so a locked kind at
    // its limit still reads as locked.
    game::GizmoListItem& pad = Card(GizmoType::SpeedPad);
    Place(GizmoType::SpeedPad, 1);
    // One placed pad meets the limit of 1 in its level row, although 100 coins would pay for
    // several.
    EXPECT_FALSE(Shown(pad.Button));
    EXPECT_FALSE(pad.Button->interactable());
    EXPECT_EQ(pad.UnlockText->text, "Max\nReached");
    EXPECT_EQ(pad.SubText->text, "1/1");
    EXPECT_EQ(pad.ContainerImage->sprite, pad.NormalContainerSprite);
    // The limit also holds when the button is bypassed.
    pad.Buy();
    EXPECT_EQ(Placed(GizmoType::SpeedPad), 1);

    // For sale but short of the price: shown, not pressable.
    game::GizmoListItem& bumper = Card(GizmoType::Bumper);
    // One coin short of the first price of 10, the next amount just enough: the comparison has to
    // include equality.
    g.SetMergeCoins(9);
    EXPECT_TRUE(Shown(bumper.Button));
    EXPECT_FALSE(bumper.Button->interactable());
    g.SetMergeCoins(10);
    EXPECT_TRUE(bumper.Button->interactable());
    // The Gizmos tab counts the cards that can be bought.
    EXPECT_EQ(ui.BottomTabs->GetBadgeCount(TabName::Gizmos), 1);
}

TEST_F(GizmoScreensTest, ABuyPaysOncePlacesTheGizmoAndSavesAtOnce) {
    Counter purchased;
    g.EventManager->onGizmoPurchased.Subscribe(&purchased, &Counter::Hit);
    // Cleared so the records read further down come from this purchase.
    hg.Analytics().Clear();
    // 35 coins pay for the first two prices: 35 - 10 = 25, then 25 - 20 = 5. The third price of 40
    // is then out of reach.
    g.SetMergeCoins(35);
    game::GizmoListItem& bumper = Card(GizmoType::Bumper);
    bumper.Button->onClick.Invoke();

    EXPECT_EQ(g.MergeCoins(), 25);
    EXPECT_EQ(Placed(GizmoType::Bumper), 1);
    EXPECT_EQ(g.PlayerData->Stats.GizmosPurchased, 1);
    EXPECT_EQ(purchased.count, 1);
    EXPECT_EQ(hg.Audio().Count("on-create-gizmo"), 1);
    std::string properties;
    for (const std::string& r : hg.Analytics().Records()) {
        auto j = nlohmann::json::parse(r);
        if (j["name"] == "gizmo_purchased") properties = j["properties"].dump();
    }
    // The JSON library keeps object keys sorted, so the text is the same whatever order the
    // properties were added in.
    EXPECT_EQ(properties, "{\"gizmo_cost\":10,\"gizmo_type\":\"Bumper\"}");
    // Saved before another frame runs.
    game::GameStateData saved = SavedState();
    // The statistics and the gizmo itself have to be in the same save, or a restart could show a
    // purchase without its gizmo.
    EXPECT_EQ(saved.PlayerData.Stats.GizmosPurchased, 1);
    EXPECT_EQ(saved.Gizmos.size(), 1u);
    EXPECT_EQ(bumper.ButtonCostText->text, "20");

    // The second costs the next price; the third is out of reach and
    // nothing happens.
    bumper.Buy();
    EXPECT_EQ(g.MergeCoins(), 5);
    EXPECT_FALSE(bumper.Button->interactable());
    // Refused for lack of coins: coins, gizmos and event count must all stay as they were.
    bumper.Buy();
    EXPECT_EQ(g.MergeCoins(), 5);
    EXPECT_EQ(Placed(GizmoType::Bumper), 2);
    EXPECT_EQ(purchased.count, 2);
}

TEST_F(GizmoScreensTest, TheCardShowsALivePictureOfItsKindOnTheUILayer) {
    // Gives the cards' pictures time to be made before they are searched for.
    hg.Frames(2);
    game::GizmoListItem& bumper = Card(GizmoType::Bumper);
    auto* shown = bumper.ImageRoot->gameObject().GetComponentInChildren<TestGizmo>();
    ASSERT_NE(shown, nullptr);
    // The picture is a real gizmo made by the same template. This flag marks it as a picture, and
    // it must neither answer to a drag nor count towards the limit or the price.
    EXPECT_TRUE(shown->DisplayOnly);
    EXPECT_FALSE(shown->IsDraggable());
    EXPECT_EQ(Placed(GizmoType::Bumper), 0) << "a picture is not placed";
    // The card draws its sprite (in the canvas's order), not the world.
    auto* sprite = shown->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(sprite->IsDrawnAlone());

    // A kind nobody can make keeps an empty picture.
    gizmos.GizmoTemplates.erase(GizmoType::Lazer);
    // The existing card keeps the picture it has, so the list is rebuilt to make the shop ask for
    // the missing template.
    gizmos.ResetListItems();
    hg.Frames(2);
    // The card is looked up afresh, since the rebuild replaced the items.
    EXPECT_EQ(Card(GizmoType::Lazer).ImageRoot->gameObject().GetComponentInChildren<TestGizmo>(),
              nullptr);
}

// ---------------------------------------------------------------- the collection

TEST_F(GizmoScreensTest, AnUpgradeNeedsTheCardsAndTheCoinsAndSpendsBoth) {
    game::GizmoCollectionListItem& bumper = CollectionItem(GizmoType::Bumper);
    ASSERT_TRUE(bumper.AllowUpgrades);
    // A reference to the live record, so edits here are what the item shows, and the results of
    // the upgrade can be read through it.
    game::GizmoCollectionStateData& record = collection.GetStateData(GizmoType::Bumper);
    struct Case {
        int32_t cards;
        int32_t coins;
        bool interactable;
        const char* progress;
    };
    // The level 1 row asks for 2 cards and 10 coins. The first case lacks a card, the second a
    // coin, and the third has enough of both.
    for (Case c :
         {Case{1, 100, false, "1/2"}, Case{2, 9, false, "2/2"}, Case{3, 10, true, "3/2"}}) {
        // Writing the field raises no event. The item catches up when the coins are set on the
        // next line, so keep this order.
        record.CardCount = c.cards;
        g.SetMergeCoins(c.coins);
        EXPECT_EQ(bumper.UpgradeButton->interactable(), c.interactable)
            << c.cards << " " << c.coins;
        EXPECT_EQ(bumper.ProgressText->text, c.progress);
    }
    EXPECT_EQ(bumper.RarityText->text, "Level 1 Common");
    EXPECT_EQ(bumper.UpgradeButtonText->text, "10");
    // 3 of 2 cards would be 1.5, but the bar stops at full.
    EXPECT_FLOAT_EQ(bumper.UpgradeProgressBar->fillAmount, 1);
    EXPECT_TRUE(bumper.UpgradeArrow->gameObject().activeSelf());
    EXPECT_TRUE(engine::Tweens::IsTweening(*bumper.UpgradeArrow)) << "it pulses";
    // Only the bumper holds cards at this point, so a single kind is ready for an upgrade.
    EXPECT_EQ(ui.BottomTabs->GetBadgeCount(TabName::Collection), 1);

    // 12 coins less 10 leaves 2, and 3 cards less 2 leaves 1. What is left over carries on into
    // the next level.
    g.SetMergeCoins(12);
    bumper.UpgradeButton->onClick.Invoke();
    EXPECT_EQ(record.Level, 2);
    EXPECT_EQ(record.CardCount, 1);
    EXPECT_EQ(g.MergeCoins(), 2);
    EXPECT_EQ(hg.Audio().Count("on-gizmo-upgraded"), 1);
    EXPECT_TRUE(Shown(bumper.FlashEffectImage));
    for (const game::GizmoCollectionStateData& saved : SavedState().GizmoCollectionData)
        if (saved.GizmoType == GizmoType::Bumper) {
            EXPECT_EQ(saved.Level, 2) << "saved at once";
        }
    EXPECT_EQ(bumper.RarityText->text, "Level 2 Common");
    EXPECT_EQ(bumper.ProgressText->text, "1/4");
    // The bar now measures against the level 2 row, which asks for 4 cards: 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(bumper.UpgradeProgressBar->fillAmount, 0.25f);
    EXPECT_FALSE(bumper.UpgradeArrow->gameObject().activeSelf());
    // The pulse has to stop with the arrow hidden, or the tween would go on running on an object
    // nobody sees.
    EXPECT_FALSE(engine::Tweens::IsTweening(*bumper.UpgradeArrow));
    hg.Seconds(1.2);
    EXPECT_FALSE(Shown(bumper.FlashEffectImage)) << "the flash fades and goes";

    // The top level has nothing above it: no upgrade, whatever is held.
    record.Level = 3;
    // Setting the coins also makes the item read the level that was just written to the record.
    g.SetMergeCoins(1000);
    EXPECT_FALSE(bumper.UpgradeButton->interactable());
    EXPECT_EQ(bumper.UpgradeButtonText->text, "Max");
    // Calls the handler past the disabled button. It must check for a next level by itself.
    bumper.OnUpgradeButtonClicked();
    EXPECT_EQ(record.Level, 3);
}

TEST_F(GizmoScreensTest, ALockedKindSaysWhenItUnlocksAndACrateCardShowsTheCountBefore) {
    game::GizmoCollectionListItem& lazer = CollectionItem(GizmoType::Lazer);
    EXPECT_EQ(lazer.ProgressText->text, "Locked");
    EXPECT_TRUE(Shown(lazer.LockedText));
    EXPECT_EQ(lazer.LockedText->text, "Unlock at level 5");
    // The bar is hidden while the kind is locked, and the text says so in its place.
    EXPECT_FALSE(lazer.UpgradeProgressRoot->activeSelf());
    EXPECT_EQ(lazer.RarityText->text, "Level 1 Rare");
    EXPECT_EQ(lazer.RarityText->color, lazer.RareColor);

    // 3 cards drawn from a crate, 7 held now: the card starts from 4.
    collection.IncrementGizmoCards(GizmoType::Lazer, 7);
    EXPECT_FALSE(Shown(lazer.LockedText));
    // This item stands outside the collection dialog, so nothing has wired it up. The game and the
    // upgrade flag are set before it is initialised.
    game::GizmoCollectionListItem& card = game::GizmoScene::CreateCollectionItem(*ui.DialogRoot);
    card.Game = &g;
    card.AllowUpgrades = true;
    card.InitializeAsCrateReward(GizmoType::Lazer, 3);
    // The item shows 7 - 3 = 4 cards, against the 1 card that the lazer's first level asks for.
    EXPECT_EQ(card.ProgressText->text, "4/1");
    EXPECT_EQ(collection.GetStateData(GizmoType::Lazer).CardCount, 7) << "the record is untouched";
    // The item counts on a copy of the record. That lets the number climb on screen without giving
    // the player a card twice.
    card.StateData.CardCount += 1;  // the sequence ticks the count up
    card.UpdateUIAsCrateReward();
    EXPECT_EQ(card.ProgressText->text, "5/1");
    EXPECT_TRUE(card.UpgradeProgressRoot->activeSelf());
    // With 5 cards of 1 needed and upgrades allowed, the button stays hidden all the same, as this
    // is a reward display.
    EXPECT_FALSE(Shown(card.UpgradeButton));
}

TEST_F(GizmoScreensTest, TheCardsTabOpensTheCollectionAndAPullDownClosesIt) {
    game::GizmoCollectionDialog& dialog = *ui.GizmoCollectionDialog;
    EXPECT_FALSE(dialog.IsShowing());
    ASSERT_EQ(dialog.GizmoCollectionListItems.size(), 3u) << "one item per configured kind";
    ui.ToggleGizmoCollection();
    EXPECT_TRUE(dialog.IsShowing());
    ui.ToggleGizmoCollection();
    EXPECT_FALSE(dialog.IsShowing());
    // Closing has to clear the selection as well, or the next tap on the tab would be taken for a
    // second one.
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);

    // The close button lets the tab go too.
    ui.ShowGizmoCollection();
    dialog.CloseButton->onClick.Invoke();
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);

    // A short pull springs back; a long one, let go, takes the list away.
    ui.ShowGizmoCollection();
    // Lets the opening finish before the pull begins.
    hg.Frames(30);
    // The values are the edge, the distance pulled and whether the finger has let go. 20 released
    // is too short, and 200 still held does not close the list yet.
    dialog.OnElasticStretch({engine::ui::ScrollEdge::Top, 20, true});
    dialog.OnElasticStretch({engine::ui::ScrollEdge::Top, 200, false});
    hg.Seconds(0.3);
    EXPECT_TRUE(dialog.IsShowing());
    dialog.OnElasticStretch({engine::ui::ScrollEdge::Top, 200, true});
    // The bar drops its selection at the moment of release, while the list is given 0.3 s to leave
    // the screen before it counts as closed.
    EXPECT_EQ(ui.BottomTabs->SelectedTabName(), TabName::None) << "the bar answers at once";
    hg.Seconds(0.3);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);
    // The list was moved on its way out. It must be back at its origin, or the next opening would
    // show it out of place.
    EXPECT_EQ(dialog.ScrollRect->transform().localPosition(), engine::Vec2(0, 0));
    ui.ShowGizmoCollection();
    EXPECT_TRUE(dialog.IsShowing());
}

// Both lists go away when the finger pulls them down far enough and lets go;
// a tap on a card opens its kind in detail.
TEST_F(GizmoScreensTest, AFingerPullingTheShopOrTheCollectionDownPutsItAwayATapOpensTheKind) {
    ui.ShowGizmoStore();
    hg.Frames(30);
    // Here the whole input path is used, from platform event to scroll list, where the test above
    // fed the dialog its stretch values directly.
    Pull({-388, -600}, 40);
    hg.Frames(30);
    EXPECT_EQ(ui.SelectedTabName(), TabName::Gizmos) << "a short pull springs back";
    Pull({-388, -600}, 400);
    // Frames for the list to slide away. The tab is read after them, so the check does not depend
    // on the exact moment it is let go.
    hg.Frames(30);
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);

    ui.ShowGizmoCollection();
    hg.Frames(30);
    Pull({0, 300}, 40);
    hg.Frames(30);
    EXPECT_TRUE(ui.GizmoCollectionDialog->IsShowing());
    Pull({0, 300}, 400);
    hg.Frames(30);
    EXPECT_FALSE(ui.GizmoCollectionDialog->IsShowing());
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);
    // The pull began on the list's items, so its press and release must not be passed on as a
    // click.
    EXPECT_FALSE(ui.GizmoInfoDialog->IsShowing()) << "a pull is not a tap on an item";

    // A tap on a card (not its button) opens the kind's info dialog.
    ui.ShowGizmoStore();
    hg.Frames(30);
    // A press and a release at the same point, with no move between them, make a tap. The point
    // has to miss the buy button, which would buy instead.
    Pointer(platform::PlatformEvent::Type::PointerDown, {-388, -560});
    Pointer(platform::PlatformEvent::Type::PointerUp, {-388, -560});
    ASSERT_TRUE(ui.GizmoInfoDialog->IsShowing());
    EXPECT_EQ(ui.GizmoInfoDialog->GizmoConfig.GizmoType, GizmoType::Bumper);
}

// ---------------------------------------------------------------- stats and the info dialog

TEST(GizmoStatsListItem, ValuesReadAsPlainNumbersTimesOrDurations) {
    game::GizmoLevelConfig row;
    row.MaxCount = 3;
    row.CooldownTime = 4;
    // From here the unit changes: 90 s is written as 1.5 minutes, while the 4 s above stays in
    // seconds.
    row.ActiveTime = 90;
    row.Force = 1.5f;
    row.Size = 2;
    row.Speed = 0.75f;
    row.EnergyMultiplier = 1.1f;
    row.Mass = 2.25f;
    struct Case {
        GizmoStatType stat;
        const char* title;
        const char* value;
    };
    for (Case c :
         {Case{GizmoStatType::MaxCount, "Max", "3"},
          Case{GizmoStatType::CooldownTime, "Cooldown", "4s"},
          Case{GizmoStatType::ActiveTime, "Active Time", "1.5m"},
          Case{GizmoStatType::Force, "Force", "1.5x"}, Case{GizmoStatType::Size, "Size", "2x"},
          Case{GizmoStatType::Speed, "Speed", "0.75x"},
          Case{GizmoStatType::EnergyMultiplier, "Energy Multiplier", "1.1x"},
          Case{GizmoStatType::Mass, "Mass", "2.25X"}}) {
        EXPECT_EQ(game::GizmoStatsListItem::TitleOf(c.stat), c.title);
        EXPECT_EQ(game::GizmoStatsListItem::ValueText(c.stat, row), c.value) << c.title;
    }
    // Has to exist before the call below, as it collects log lines from its creation on.
    engine::CaptureLogSink log;
    // 42 is outside the enum's named values. The result is an empty text and a log line, not a
    // crash.
    EXPECT_EQ(game::GizmoStatsListItem::ValueText(static_cast<GizmoStatType>(42), row), "");
    EXPECT_TRUE(log.Contains("Unhandled GizmoStatType: 42"));
}

TEST_F(GizmoScreensTest, TheInfoDialogHasARowPerStatAndFlashesTheChangedOnesInTurn) {
    game::GizmoInfoDialog& dialog = *ui.GizmoInfoDialog;
    // A tap on a shop card opens it for the card's kind.
    Card(GizmoType::Bumper).ShowInfo();
    ASSERT_TRUE(dialog.IsShowing());
    // One row for each stat in the bumper's config row, in the same order, which the indexes
    // further down rely on.
    ASSERT_EQ(dialog.StatsListItems.size(), 3u);
    EXPECT_TRUE(dialog.GizmoCollectionListItem->AllowUpgrades);
    struct Row {
        const char* title;
        const char* now;
        const char* next;  // empty: no arrow
    };
    auto expectRows = [&](std::vector<Row> rows) {
        // A failed assertion leaves this lambda and not the test. It also guards the indexing
        // below against a list that is too short.
        ASSERT_EQ(dialog.StatsListItems.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            game::GizmoStatsListItem& item = *dialog.StatsListItems[i];
            SCOPED_TRACE(rows[i].title);
            EXPECT_EQ(item.StatTitle->text, rows[i].title);
            EXPECT_EQ(item.StatValue->text, rows[i].now);
            // An empty text in the table stands for a stat that does not change at the next level,
            // where arrow and new value are both hidden.
            const bool arrow = *rows[i].next != '\0';
            EXPECT_EQ(item.UpgradeArrow->activeSelf(), arrow);
            EXPECT_EQ(Shown(item.StatValueUpgraded), arrow);
            if (arrow) {
                EXPECT_EQ(item.StatValueUpgraded->text, rows[i].next);
            }
        }
    };
    // Now and next come from two neighbouring level rows: force 1 to 1.5, cooldown 3 to 2.5. The
    // maximum is 0 in both, so it has no arrow.
    expectRows({{"Max", "0", ""}, {"Force", "1x", "1.5x"}, {"Cooldown", "3s", "2.5s"}});

    // Another kind: its own rows only.
    dialog.Show(ConfigOf(GizmoType::SpeedPad));
    // Gives the previous kind's rows a frame to go away before the layout's children are counted.
    hg.Frames(1);
    // The speed pad has a single level row, so nothing can be compared and no arrow appears.
    expectRows({{"Size", "1x", ""}, {"Speed", "1x", ""}});
    int rows = 0;
    // Counts what is really shown under the layout. A row left over from the bumper would be
    // missed by looking at the dialog's list alone.
    for (engine::Transform* child : dialog.StatsLayoutGroup->children())
        if (child->gameObject().activeSelf()) ++rows;
    EXPECT_EQ(rows, 2);

    // An upgrade from the dialog's own item: the two rows that change flash
    // 0.5 s and 1 s later, the bottom one first; the others just refresh.
    dialog.Show(ConfigOf(GizmoType::Bumper));
    // Exactly the price of level 1, 2 cards and 10 coins. The cards are written first, because
    // setting the coins refreshes the button.
    collection.GetStateData(GizmoType::Bumper).CardCount = 2;
    g.SetMergeCoins(10);
    ASSERT_TRUE(dialog.GizmoCollectionListItem->UpgradeButton->interactable());
    dialog.GizmoCollectionListItem->UpgradeButton->onClick.Invoke();
    EXPECT_EQ(collection.GetStateData(GizmoType::Bumper).Level, 2);
    // Taken by position after the upgrade: 0 is the maximum, 1 the force, 2 the cooldown.
    game::GizmoStatsListItem& force = *dialog.StatsListItems[1];
    game::GizmoStatsListItem& cooldown = *dialog.StatsListItems[2];
    // The baseline is read after the click, so the counts below cover the flashes that come with a
    // delay.
    const int cue = hg.Audio().Count("on-gizmo-stat-upgraded");
    // The waits add up to 0.4, 0.6 and 1.1 s after the click. They fall before the first flash at
    // 0.5 s, between the two, and after the second at 1 s.
    hg.Seconds(0.4);
    EXPECT_EQ(hg.Audio().Count("on-gizmo-stat-upgraded"), cue);
    hg.Seconds(0.2);
    EXPECT_EQ(hg.Audio().Count("on-gizmo-stat-upgraded"), cue + 1);
    EXPECT_GT(cooldown.FlashEffect->color.a, 0.5f);
    // The force row is next in turn, so its flash is still fully transparent while the cooldown's
    // is bright.
    EXPECT_EQ(force.FlashEffect->color.a, 0);
    // The cooldown already shows its new value during its flash, before the row above it has had
    // its turn.
    EXPECT_EQ(cooldown.StatValue->text, "2.5s");
    hg.Seconds(0.5);
    EXPECT_EQ(hg.Audio().Count("on-gizmo-stat-upgraded"), cue + 2);
    // The dialog now compares level 2 with level 3, so the old next values have become the current
    // ones.
    expectRows({{"Max", "0", ""}, {"Force", "1.5x", "2x"}, {"Cooldown", "2.5s", "2s"}});
}

}  // namespace
