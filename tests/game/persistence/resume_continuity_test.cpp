#include <gtest/gtest.h>

#include <vector>

#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using Type = platform::PlatformEvent::Type;
using Resume = universetest::UniverseTest;

struct Pose {
    int32_t kind;
    Vec2 position;
    Vec2 velocity;
    size_t groupSize;
};

std::vector<Pose> Poses(const game::MergeableObjectManager& objects) {
    std::vector<Pose> poses;
    for (const MergeableObject* o : objects.AllObjects)
        poses.push_back(
            {o->Config.Id, o->RelativePosition(), o->Body->velocity(), o->GroupedObjects->size()});
    return poses;
}

// A suspend and resume inside one run (the app in the background and back)
// carries on the universe where it stopped: no object moves back to where
// it was seconds ago, turns, or leaves its glued group.
TEST_F(Resume, AResumeInTheSameRunContinuesTheUniverseWhereItStopped) {
    struct Case {
        Type out;
        Type back;
    };
    MergeableObject& a = Spawn(0, {-200, 0}, {80, 60});
    MergeableObject& b = Spawn(0, {-150, 0}, {80, 60});
    a.GlueTo(b);
    Spawn(1, {200, 300}, {120, -40});
    Spawn(2, {0, -400}, {-90, 30});
    for (const Case& c :
         {Case{Type::Pause, Type::Unpause}, Case{Type::FocusLost, Type::FocusGained}}) {
        // Far enough from the last time the objects noted their places.
        Frames(100);
        std::vector<Pose> before = Poses(objects);
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(before[0].groupSize, 2u);
        int resumes = g.PersistenceManager->ResumeCount();
        hg.Send(c.out);
        Frames(30);
        hg.Send(c.back);
        ASSERT_EQ(g.PersistenceManager->ResumeCount(), resumes + 1);

        std::vector<Pose> after = Poses(objects);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(after[i].kind, before[i].kind);
            // One frame of play at most (a third of a second, capped).
            float reach = before[i].velocity.Length() / 3 + 1;
            EXPECT_LE(Vec2::Distance(after[i].position, before[i].position), reach);
            EXPECT_GT(Vec2::Dot(after[i].velocity.Normalized(), before[i].velocity.Normalized()),
                      0.9f);
            EXPECT_EQ(after[i].groupSize, before[i].groupSize);
        }
        EXPECT_EQ(objects.AllObjects[0]->GroupedObjects, objects.AllObjects[1]->GroupedObjects);
    }
}

// The first resume of a run builds the universe from the save; a stored
// position outside the universe is replaced by a random one inside.
TEST(ResumeAfterRestart, TheNextRunRebuildsTheUniverseFromTheSave) {
    testsupport::HeadlessGame hg;
    game::MergeableObjectManager& objects = *hg.Game().MergeableObjectManager;
    objects.RemoveAllMergeableObjects();
    const std::vector<std::pair<int32_t, Vec2>> placed = {
        {0, {100.5f, -301.5f}}, {1, {-250.5f, -600.5f}}, {2, {300, -400}}};
    for (const auto& [kind, position] : placed) {
        MergeableObject* o = objects.CreateMergeableObject(kind);
        ASSERT_NE(o, nullptr);
        o->SetState(game::MergeableObjectState::Normal);
        o->SetRelativePosition(position);
        o->UpdateSaveLocation(true);
    }
    hg.Send(Type::Pause);
    game::PersistenceManager& pm = *hg.Game().PersistenceManager;
    ASSERT_EQ(pm.GameData->MergeableObjects.size(), 3u);
    pm.GameData->MergeableObjects[2].RelativePosition = {5000, 0};
    pm.SaveGameStateData(game::ToJson(*pm.GameData));

    game::MergeableObjectManager& rebuilt = *hg.Restart().MergeableObjectManager;
    ASSERT_EQ(rebuilt.AllObjects.size(), 3u);
    const MergeableObject& ra = *rebuilt.AllObjects[0];
    const MergeableObject& rc = *rebuilt.AllObjects[2];
    EXPECT_EQ(ra.Config.Id, 0);
    EXPECT_EQ(ra.InstanceId, 0);
    EXPECT_EQ(ra.State(), game::MergeableObjectState::Normal);
    EXPECT_EQ(ra.SavedRelativePosition, Vec2(100, -302));
    EXPECT_NEAR(ra.RelativePosition().x, 100, 1e-3);
    EXPECT_NEAR(ra.RelativePosition().y, -302, 1e-3);
    EXPECT_EQ(rebuilt.AllObjects[1]->Config.Id, 1);
    EXPECT_EQ(rc.SavedRelativePosition, Vec2(5000, 0));
    EXPECT_TRUE(rebuilt.mergeRootRect.Contains(rc.RelativePosition()));
}

}  // namespace
