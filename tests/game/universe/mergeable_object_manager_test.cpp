/*
 * Checks the bookkeeping of all the objects in the universe: how many of a kind remain once lower
 * kinds have merged upward, where new objects form, what a save holds, and that removal leaves no
 * physics body. The cases spawn objects through the fixture, call the manager, and then compare
 * its list, the player's statistics and the recorded cues and effects.
 */
#include <gtest/gtest.h>

#include "game/core/event_manager.h"
#include "game/persistence/persistence_manager.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using game::MergeableObjectState;
using universetest::Kind;
using universetest::UniverseTest;

TEST_F(UniverseTest, FinalObjectCountAndTheTopUpAfterAZap) {
    struct Case {
        const char* name;
        std::vector<int32_t> mergeCounts;  // per kind
        std::vector<int32_t> present;      // object ids in the universe
        int32_t zapped;
        int32_t finalBefore;
        int added;
    };
    // With three objects and a merge count of 2, one is left over, so one is added to make four.
    // In the second case three of kind 0 become one of kind 1, which joins the one present: 2
    // divides evenly and nothing is added.
    const Case cases[] = {
        {"lone kind, 3 of merge count 2", {2, 2}, {0, 0, 0}, 0, 3, 1},
        {"lower kind carries up", {3, 2}, {0, 0, 0, 1}, 1, 2, 0},
        {"merge count 0 gets nothing", {0, 2}, {0, 0, 0}, 0, 3, 0},
        {"empty universe", {2, 2}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<game::ObjectConfig> kinds;
        for (size_t i = 0; i < c.mergeCounts.size(); ++i)
            kinds.push_back(Kind(static_cast<int32_t>(i), 100, c.mergeCounts[i]));
        // One more kind goes on top so that the highest kind a case lists still has something to
        // merge into.
        kinds.push_back(Kind(static_cast<int32_t>(kinds.size()), 100));
        UseKinds(kinds, 0);
        objects.RemoveAllMergeableObjects();
        for (int32_t id : c.present) Spawn(id, {0, 0});
        EXPECT_EQ(objects.GetFinalObjectCount(c.zapped), c.finalBefore);

        size_t before = objects.AllObjects.size();
        int cues = Cues("on-object-created");
        objects.AddMissingObjectsAfterZap(
            g.Config->ObjectConfigList[static_cast<size_t>(c.zapped)]);
        EXPECT_EQ(objects.AllObjects.size() - before, static_cast<size_t>(c.added));
        EXPECT_EQ(Cues("on-object-created") - cues, c.added);
    }
    // The last case leaves the universe empty, and -1 is the answer when there is no lowest kind.
    EXPECT_EQ(objects.GetLowestIdInUniverse(), -1);
}

TEST_F(UniverseTest, BoughtObjectsFormInTheUpperUniverseThenMove) {
    universetest::EventCounter created(g.EventManager->onObjectCreated);
    for (int i = 0; i < 40; ++i) {
        MergeableObject* o = objects.CreateNewMergeableObject(g.Config->ObjectConfigList[0]);
        ASSERT_NE(o, nullptr);
        Vec2 p = o->RelativePosition();
        // Positions are random, hence the 40 tries. The limits come to 0 to 675 for y and 486 to
        // either side for x, so an object starts in the upper half and clear of the outer tenth.
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 750 * 0.9f);
        EXPECT_LE(std::abs(p.x), 540 * 0.9f);
        EXPECT_EQ(o->State(), MergeableObjectState::Forming);
    }
    EXPECT_EQ(created.count, 40);
    EXPECT_EQ(g.PlayerData->Stats.ObjectsCreated, 40);
    EXPECT_EQ(effects.createEffects, 40);
    ASSERT_TRUE(game::MergeableObjectManager::CreateEffect);
    EXPECT_EQ(objects.AllObjects.back()->InstanceId, 39);

    MergeableObject& first = *objects.AllObjects.front();
    EXPECT_FALSE(first.circleCollider->HasShape()) << "nothing solid while forming";
    // Forming ends somewhere between 20 and 40 frames. The object becomes solid and gets its
    // minimum speed only after that.
    Frames(20);
    EXPECT_EQ(first.State(), MergeableObjectState::Forming);
    Frames(20);
    EXPECT_EQ(first.State(), MergeableObjectState::Normal);
    EXPECT_TRUE(first.circleCollider->HasShape());
    EXPECT_GE(first.Body->velocity().Length(), first.MinimumSpeed() - 1e-3f);
    EXPECT_EQ(objects.GetPotentialAutoMergeObjectCount(), 40) << "none is of the best kind";
}

TEST_F(UniverseTest, TheSaveKeepsKindsAndRoundedPositions) {
    StillUniverse();
    MergeableObject& a = Spawn(0, {100.5f, -301.5f});
    MergeableObject& b = Spawn(1, {-250.5f, -600.5f});
    MergeableObject& c = Spawn(2, {300.6f, -400.4f});
    // The save is built from the stored location, so each object has to store its present one
    // before the data is read.
    for (MergeableObject* o : {&a, &b, &c}) o->UpdateSaveLocation(true);
    auto saved = objects.GetMergeableObjectStateData();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Id, 0);
    EXPECT_EQ(saved[0].RelativePosition, (game::Int2{100, -302}))
        << "halves go to the even neighbour";
    EXPECT_EQ(saved[1].RelativePosition, (game::Int2{-250, -600}));
    EXPECT_EQ(saved[2].RelativePosition, (game::Int2{301, -400}));
    EXPECT_EQ(objects.GetStateSummaryData(),
              (std::map<std::string, int32_t>{{"0", 1}, {"1", 1}, {"2", 1}}));
}

TEST_F(UniverseTest, RemovingEverythingLeavesNoBodyBehind) {
    // The walls, and the live gizmo pictures of the screens.
    const int before = engine::PhysicsWorld::Current()->BodyCount();
    for (int i = 0; i < 10; ++i) Spawn(i % 2, {i * 60.0f - 300, 0}, {0, 100});
    // Kinds alternate, so the objects at 0 and 2 are of the same kind. Gluing them makes the
    // removal deal with a joined pair too.
    objects.AllObjects[0]->GlueTo(*objects.AllObjects[2]);
    Frames(5);
    objects.RemoveAllMergeableObjects();
    EXPECT_TRUE(objects.AllObjects.empty());
    // The list is empty at once, but the bodies are counted only after another frame.
    Frames(1);
    EXPECT_EQ(engine::PhysicsWorld::Current()->BodyCount(), before);
}

}  // namespace
