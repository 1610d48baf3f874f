// What a resume brings back of the universe: a save with more objects than
// the universe can carry keeps its first ones and says how many it dropped.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/core/game.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "tests/support/headless_game.h"

namespace {

std::string ConfigWithObjectLimit(int limit) {
    std::ifstream in(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    const std::string row = "\tMaxObjectsInUniverse\tint\t";
    const size_t at = text.find(row);
    EXPECT_NE(at, std::string::npos);
    const size_t value = at + row.size();
    text.replace(value, text.find('\t', value) - value, std::to_string(limit));
    return text;
}

TEST(UniverseResume, ASaveBringsBackAtMostTheConfiguredNumberOfObjects) {
    struct Case {
        int saved;
        size_t restored;
        bool warned;
    };
    for (Case c : {Case{25, 25, false}, Case{40, 25, true}}) {
        SCOPED_TRACE(c.saved);
        testsupport::HeadlessGame hg({.configText = ConfigWithObjectLimit(25)});
        for (int i = 0; i < c.saved; ++i) {
            game::MergeableObject* o =
                hg.Game().MergeableObjectManager->CreateMergeableObject(i < 25 ? 0 : 1);
            o->SetRelativePosition({-400.0f + 20 * static_cast<float>(i % 40), 300});
            o->UpdateSaveLocation(true);
        }
        game::Game& g = hg.Restart();
        const auto& objects = g.MergeableObjectManager->AllObjects;
        ASSERT_EQ(objects.size(), c.restored);
        // The first ones of the save, in its order.
        for (const game::MergeableObject* o : objects) EXPECT_EQ(o->Config.Id, 0);
        EXPECT_EQ(hg.Log().Contains("dropping 15"), c.warned);
    }
}

}  // namespace
