/*
 * Reads the shipped configuration text and checks that its tables are complete and agree with each
 * other and with the game's sprites and texts. The suite setup runs the config manager's own
 * reader once and copies out the parsed config, the result for each sheet and the logged lines.
 * The fixture tests then only read those shared copies, so they can run in any order. The last
 * test stands apart: it starts a whole headless game and compares the version it runs with the one
 * in the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "game/art/sprite_catalog.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/config/config_sheets.h"
#include "game/config/config_text.h"
#include "game/core/game.h"
#include "tests/support/headless_game.h"

namespace {

std::string ShippedText() {
    // Binary mode keeps the line endings as they are in the file. If the file can't be opened the
    // result is an empty string, which shows up later as failing checks.
    std::ifstream in(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the shipped text once, the way the game does, with every failure line on.
class ShippedConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        text = new std::string(ShippedText());
        // The sink has to exist before the parse, or the lines logged during it would be missed.
        engine::CaptureLogSink capture;
        game::Game root;
        game::ConfigManager manager;
        manager.Verbose = true;
        // The manager and the game object point at each other, and both are locals of this
        // function. Nothing that outlives the setup may keep either pointer.
        manager.game = &root;
        root.ConfigManager = &manager;
        read = manager.ParseConfigTextToPendingConfig(*text);
        // The pending config, the sheet results and the captured lines are copied to the heap
        // because the manager and the sink end with this function.
        config = new game::Config(*manager.PendingConfig());
        sheets = new std::vector<game::ConfigManager::SheetResult>(manager.LastReadSheets());
        log = new std::vector<std::string>();
        for (const auto& line : capture.Lines()) log->push_back(line.text);
    }
    static void TearDownTestSuite() {
        delete text;
        delete config;
        delete sheets;
        delete log;
    }

    static bool IsSpriteName(const std::string& name) {
        // The match is exact, so a difference in case or a stray space in the config counts as an
        // unknown sprite.
        const auto& names = game::GameSpriteNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // A row with the right id but an empty text doesn't count. If several rows share the id, one
    // with text is enough.
    static bool HasText(const std::string& id) {
        return std::any_of(
            config->LocaleConfigList.begin(), config->LocaleConfigList.end(),
            [&](const game::LocaleConfig& row) { return row.Id == id && !row.Text.empty(); });
    }

    // These are static because the test framework makes a new fixture object for each test. They
    // are set before the first test and freed after the last one, and a test that changed them
    // would affect those after it.
    static inline std::string* text = nullptr;
    static inline bool read = false;
    static inline game::Config* config = nullptr;
    static inline std::vector<game::ConfigManager::SheetResult>* sheets = nullptr;
    static inline std::vector<std::string>* log = nullptr;
};

TEST_F(ShippedConfigTest, ReadsEverySheetWithoutAFailure) {
    EXPECT_TRUE(read);
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // logged lines themselves.
    EXPECT_EQ(*log, std::vector<std::string>{}) << "the shipped text logs nothing while it is read";
    std::set<std::string> names;
    for (const auto& sheet : *sheets) {
        EXPECT_TRUE(sheet.Handled && sheet.Succeeded) << sheet.Name;
        // The insert reports false for a name already in the set. The set therefore holds distinct
        // names, and a repeated sheet can't make up for a missing one in the count below.
        EXPECT_TRUE(names.insert(sheet.Name).second) << sheet.Name << " appears twice";
    }
    EXPECT_EQ(names.size(), game::ConfigSheets().size()) << "every sheet the game reads is shipped";
}

TEST_F(ShippedConfigTest, ItsFirstNumberIsItsVersion) {
    EXPECT_GT(config->ConfigVersion, 0);
    // The quick lookup works on the raw text without a full parse, so it has to find the same
    // number the parse stored.
    EXPECT_EQ(game::ConfigManager::FastConfigVersion(*text), config->ConfigVersion);
}

TEST_F(ShippedConfigTest, SetsEverySetting) {
    std::set<std::string> set;
    // This goes back to the raw text because a parsed field can't tell a missing row from a row
    // that holds the default value.
    for (const game::ConfigTextPiece& piece : game::SplitConfigText(*text)) {
        if (piece.Name != "Settings") continue;
        // Only rows starting with TRUE count, and their second cell is the setting's name: "TRUE,
        // StartingGems, int" adds StartingGems.
        for (std::string_view line : game::SplitConfigLines(piece.Table))
            if (line.starts_with("TRUE"))
                set.insert(std::string(game::SplitConfigCells(line).at(1)));
    }
    // The check runs one way only: each field needs a row, while a row without a field passes
    // here.
    for (const game::FieldDesc& field : game::Config::Describe().fields)
        EXPECT_TRUE(set.count(std::string(field.name))) << field.name << " has no Settings row";
    EXPECT_FALSE(config->NTPServers.empty());
    // The cast turns a negative index into a huge number, so this one comparison covers both ends
    // of the range.
    for (int32_t index : config->StartingPowers)
        EXPECT_LT(static_cast<size_t>(index), config->PowerConfigList.size());
}

TEST_F(ShippedConfigTest, ObjectsFormOneChainInSizeOrder) {
    const auto& objects = config->ObjectConfigList;
    // Stopping here on a short list also protects the access to the first object after the loop.
    ASSERT_GE(objects.size(), 40u);
    for (size_t i = 0; i < objects.size(); ++i) {
        const game::ObjectConfig& o = objects[i];
        SCOPED_TRACE("object " + std::to_string(i));
        // Ids equal list positions, so an id can serve as an index. The last object follows the
        // same rule: in a list of 40, object 39 has MergedId 40, one past the end.
        EXPECT_EQ(o.Id, static_cast<int32_t>(i));
        EXPECT_EQ(o.MergedId, o.Id + 1);
        EXPECT_GE(o.MergeCount, 2);
        EXPECT_TRUE(IsSpriteName(o.SpriteName)) << o.SpriteName;
        EXPECT_FALSE(o.Semitones.empty());
        EXPECT_GT(o.FirstUnlockGemBonus, 0) << "the first unlock must pay gems to be remembered";
        EXPECT_TRUE(HasText("object-" + std::to_string(i)));
        EXPECT_TRUE(HasText("object-description-" + std::to_string(i)));
        // The first object has no predecessor to compare with, but it has already passed the
        // checks above.
        if (i == 0) continue;
        const game::ObjectConfig& previous = objects[i - 1];
        EXPECT_GT(o.RealDiameter, previous.RealDiameter);
        EXPECT_GT(o.IncomeValue, previous.IncomeValue);
        EXPECT_GT(o.UnlockCost, previous.UnlockCost);
        const engine::Color a = o.SpriteColor;
        const engine::Color b = previous.SpriteColor;
        // The three channel differences are added up: 0.2 + 0.2 + 0 gives 0.4 and fails, 0.3 + 0.2
        // + 0 gives 0.5 and passes.
        EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.45f)
            << "neighbours must be told apart by colour";
    }
    EXPECT_LE(objects[0].InitialCost, config->StartingEnergy)
        << "a new player can buy the first object";
}

TEST_F(ShippedConfigTest, NamesOnlySpritesTheGameDraws) {
    for (const auto& [type, resource] : config->ResourcesConfigDict)
        EXPECT_TRUE(IsSpriteName(resource.SpriteName));
    for (const auto& power : config->PowerConfigList)
        EXPECT_TRUE(IsSpriteName(power.IconSpriteName));
    for (const auto& item : config->StoreConfigList)
        EXPECT_TRUE(IsSpriteName(item.RewardSpriteName));
    for (const auto& deal : config->DailyDealsConfigList)
        EXPECT_TRUE(IsSpriteName(deal.RewardSpriteName));
    for (const auto& background : config->UniverseBackgroundConfigList)
        EXPECT_TRUE(IsSpriteName(background.SpriteName));
    // The name of an open crate's sprite is built from the closed one's, so renaming a crate
    // sprite in the config needs a matching "_open" sprite in the catalog.
    for (game::ResourceType crate :
         {game::ResourceType::FreeCrate, game::ResourceType::PaladiumCrate})
        EXPECT_TRUE(IsSpriteName(config->ResourcesConfigDict.at(crate).SpriteName + "_open"));
}

TEST_F(ShippedConfigTest, EveryGizmoHasTenLevelsAndEveryTierRises) {
    ASSERT_FALSE(config->GizmoConfigList.empty());
    for (const game::GizmoConfig& gizmo : config->GizmoConfigList) {
        // A set ignores row order and repeats. Comparing it whole catches a missing level as well
        // as one outside the range, such as 0 or 11.
        std::set<int32_t> levels;
        for (const auto& row : config->GizmoLevelConfigList)
            if (row.GizmoType == gizmo.GizmoType) levels.insert(row.Level);
        EXPECT_EQ(levels, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << gizmo.Name;
    }
    ASSERT_GE(config->PrestigeConfigList.size(), 10u);
    for (size_t i = 1; i < config->PrestigeConfigList.size(); ++i)
        EXPECT_GT(config->PrestigeConfigList[i].TierMaxProfitMultiplier,
                  config->PrestigeConfigList[i - 1].TierMaxProfitMultiplier);
}

TEST_F(ShippedConfigTest, LotteriesRiseAndOneDealIsTheFreeCrate) {
    // Strictly rising: 10, 20, 20 fails at the third row. An empty table skips the loop and is
    // turned down by the last line, while a single row passes.
    auto rising = [](const auto& rows) {
        for (size_t i = 1; i < rows.size(); ++i)
            if (!(rows[i].LotteryMax > rows[i - 1].LotteryMax)) return false;
        return !rows.empty();
    };
    EXPECT_TRUE(rising(config->PowerConfigList));
    EXPECT_TRUE(rising(config->OfferConfigList));
    EXPECT_TRUE(rising(config->DailyDealsConfigList));
    EXPECT_EQ(
        std::count_if(
            config->DailyDealsConfigList.begin(), config->DailyDealsConfigList.end(),
            [](const auto& d) { return d.RewardResourceType == game::ResourceType::FreeCrate; }),
        1);
}

TEST_F(ShippedConfigTest, TestGroupsExistButAreNotLive) {
    for (const char* id : {"skip_intro", "no_highscores"}) {
        auto it =
            std::find_if(config->TestGroupConfigList.begin(), config->TestGroupConfigList.end(),
                         [&](const auto& g) { return g.GroupId == id; });
        // The assertion must come before the iterator is used, since the end iterator can't be
        // dereferenced.
        ASSERT_NE(it, config->TestGroupConfigList.end()) << id;
        // An end equal to the start passes too, because no time lies between them.
        EXPECT_LE(it->EndTimestamp, it->StartTimestamp) << id << " has an empty window";
    }
}

TEST_F(ShippedConfigTest, HasTheTextsTheScreensAskFor) {
    // The list is written by hand, so an id newly used by a screen is only covered once it is
    // added here.
    for (const char* id : {"item-state-ready-to-unlock",
                           "button-action-while-zap-charging",
                           "button-action-zap",
                           "button-action-promote",
                           "item-status-charged",
                           "item-while-zapping",
                           "offer-description-zap",
                           "object_default_description",
                           "prestige-dialog-current-level",
                           "prestige-dialog-energy-bonus",
                           "prestige-dialog-next-level",
                           "prestige-dialog-description",
                           "prestige-dialog-button",
                           "idle-away-text",
                           "idle-gem-collect-button",
                           "idle-ad-collect-button",
                           "idle-ad-collect-time-button",
                           "idle-ad-loading",
                           "idle-close-button",
                           "offer-description-skip-offer-cooldown",
                           "store-crate-unlock-at",
                           "gizmo-item-unlock",
                           "item-locked",
                           "help-text",
                           "options-dialog-info",
                           "leaderboard-title-all",
                           "leaderboard-title-level",
                           "review-dialog-question",
                           "support-email-subject",
                           "support-email-body"})
        EXPECT_TRUE(HasText(id)) << id;
}

TEST(ShippedConfigGameTest, TheGameAdoptsItAtItsFirstStart) {
    testsupport::HeadlessGame game({.verbose = true});
    const int32_t version = game::ConfigManager::FastConfigVersion(ShippedText());
    EXPECT_EQ(game.Game().Config->ConfigVersion, version)
        << "the embedded text is the one in assets/";
    EXPECT_EQ(game.Log().CountContaining("Failed to parse"), 0);
    EXPECT_EQ(game.Log().Count("Updated Game Config"), 1);
    EXPECT_EQ(game.Log().Count("Config version " + std::to_string(version) + " in use"), 1);
    // No check follows these frames; they show that the game can run on the adopted config.
    game.Frames(60);
}

}  // namespace
