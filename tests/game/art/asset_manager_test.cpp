/*
 * Checks how sprites are looked up by name, first in a hand-built scene with one atlas and one
 * single sprite, then in the whole game. Clone marks are stripped from registered names but not
 * from the name asked for, and an unknown name yields the default missing sprite.
 */
#include "game/art/asset_manager.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "game/art/sprite_catalog.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "tests/support/headless_game.h"

namespace {

engine::Image Blank(int w, int h) {
    return engine::Image(w, h);
}

TEST(AssetManager, SpritesAreFoundByNameWithoutCloneMarks) {
    engine::SpriteRegistry atlas;
    engine::Sprite& ship = atlas.Register("ship(Clone)", 4, 4, Blank);
    atlas.Register("rock", 4, 4, Blank);
    engine::Sprite single("rock(Clone)(Clone)", 4, 4, Blank);
    engine::Sprite missing("missing", 4, 4, Blank);

    engine::Scene scene;
    scene.FinishLoading();
    engine::CaptureLogSink log;
    auto& assets = scene.CreateObject("assets").AddComponent<game::AssetManager>();
    // The manager is given pointers to the locals above, which are declared before the scene and
    // so outlive it. All sources are set before Resume.
    assets.SpriteAtlases = {&atlas};
    assets.Sprites = {&single};
    assets.DefaultMissingSprite = &missing;
    assets.Resume();

    EXPECT_TRUE(assets.SpriteExists("ship"));
    EXPECT_FALSE(assets.SpriteExists("ship(Clone)"));
    EXPECT_EQ(assets.LoadSprite("ship"), &ship);
    // Both marks come off the single sprite's name, so it collides with the atlas's rock.
    EXPECT_EQ(log.Count("Duplicate SpriteName in AssetManager: rock"), 1);  // the atlas's stays
    EXPECT_EQ(assets.LoadSprite("rock"), atlas.Find("rock"));
    EXPECT_EQ(assets.LoadSprite("comet"), &missing);
    EXPECT_EQ(log.Count("Sprite asset reference not found: comet"), 1);
}

TEST(AssetManager, TheGameKnowsEveryCatalogueSpriteAndResourceIcons) {
    testsupport::HeadlessGame hg;
    game::AssetManager& assets = *hg.Game().AssetManager;
    for (std::string_view name : game::GameSpriteNames())
        EXPECT_TRUE(assets.SpriteExists(std::string(name))) << name;
    ASSERT_NE(assets.DefaultMissingSprite, nullptr);
    EXPECT_FALSE(
        assets.DefaultMissingSprite->IsGenerated());  // headless draws nothing unless asked

    // The icon's name is changed in the running game, so the lookup must read the configuration at
    // the time of the call.
    hg.Game().Config->ResourcesConfigDict[game::ResourceType::Gem].SpriteName = "icon-gem";
    EXPECT_EQ(assets.GetResourceSprite(game::ResourceType::Gem)->Name(), "icon-gem");
    EXPECT_EQ(assets.GetResourceSprite(game::ResourceType::AdView), assets.DefaultMissingSprite);
}

}  // namespace
