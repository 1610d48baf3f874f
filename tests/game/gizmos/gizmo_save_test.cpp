/*
 * Checks that placed gizmos survive a save and a load, including records that no longer fit the
 * frame, the level table or the known kinds. A save yields JSON text; reading it gives records,
 * and the resume step turns those back into gizmos. Most cases run this on the live game, while
 * the last one restarts the game to test the whole route. Kinds that cannot be made stay behind as
 * records and must reach the next save.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/record_json.h"
#include "game/persistence/resume_manager.h"
#include "game/persistence/save_manager.h"
#include "tests/game/gizmos/gizmo_fixture.h"

namespace gizmotest {
namespace {

using game::GizmoState;
using game::GizmoStateData;
using game::GizmoType;

class GizmoSaveTest : public GizmoTest {
protected:
    game::PersistenceManager& persistence = *g.PersistenceManager;

    std::string Save() { return persistence.SaveManager->Execute(); }
    /// The resume's step that places the saved gizmos, on the game's own records.
    void Restore(std::vector<GizmoStateData> records) {
        // Old gizmos go first and a frame runs before the new ones are placed, so the indexes into
        // AllGizmos used by the tests refer to restored gizmos.
        gizmos.RemoveAllGizmos();
        hg.Frames(1);
        persistence.GameData->Gizmos = std::move(records);
        persistence.ResumeManager->CreateGizmosFromGameData();
    }
    // The kind is a plain number, as in the stored form, so a test can write what a save would
    // hold. Number 4 is the bumper, as the log line expected below shows.
    static GizmoStateData Record(int32_t type, engine::Vec2 at, int32_t orientation = 0) {
        GizmoStateData d;
        d.Type = static_cast<GizmoType>(type);
        d.RelativePosition = at;
        d.Orientation = orientation;
        d.CreationTime = 1000;
        return d;
    }
};

TEST_F(GizmoSaveTest, APlacedGizmoComesBackWhereAndHowItWasWithItsCooldownPhase) {
    TestGizmo& gizmo = Make();
    gizmo.SetRelativePosition({123.456789f, -87.6543219f});
    gizmo.SetOrientation(-1);
    // The bumper cools for 4 s, so an age of 10.5 s is two full cooldowns and 2.5 s of the third.
    // The 1 s of work does not lengthen that period; otherwise the phase would come out as 0.5.
    gizmo.CreationTime = Now() - 10.5;

    game::GameStateData saved;
    std::string error;
    ASSERT_TRUE(game::FromJson(Save(), saved, &error)) << error;
    ASSERT_EQ(saved.Gizmos.size(), 1u);
    const GizmoStateData& record = saved.Gizmos[0];
    EXPECT_EQ(record.Type, GizmoType::Bumper);
    EXPECT_FLOAT_EQ(record.RelativePosition.x, 123.457f);  // six significant digits
    EXPECT_FLOAT_EQ(record.RelativePosition.y, -87.6543f);
    EXPECT_EQ(record.Orientation, -1);
    // Unlike the position, the creation time may not be rounded, because the cooldown phase is
    // worked out from it.
    EXPECT_DOUBLE_EQ(record.CreationTime, gizmo.CreationTime);

    // The list is passed by value and copied here, so the reference to the saved record stays good
    // for the comparison below.
    Restore(saved.Gizmos);
    ASSERT_EQ(gizmos.AllGizmos.size(), 1u);
    game::Gizmo& back = *gizmos.AllGizmos[0];
    EXPECT_FLOAT_EQ(back.RelativePosition().x, 123.457f);
    EXPECT_FLOAT_EQ(back.RelativePosition().y, -87.6543f);
    EXPECT_EQ(back.Orientation(), -1);
    // Orientation counts quarter turns: -1 stands for -90 degrees.
    EXPECT_FLOAT_EQ(back.transform().localRotation(), -90);
    EXPECT_DOUBLE_EQ(back.CreationTime, record.CreationTime);
    EXPECT_EQ(back.State(), GizmoState::Cooling);
    // The tolerance leaves room for the game time that passes while the restore runs its frame.
    EXPECT_NEAR(back.StateElapsedTrustedGameTime(), 2.5, 0.05);
}

TEST_F(GizmoSaveTest, AGizmoOutsideTheFrameOrWithoutALevelRowLoadsAndLosesNothingElse) {
    // A level the table does not have: the collection's line, stats of 0.
    collection.GetStateData(GizmoType::Bumper).Level = 9;
    // The first record lies far to the right and is turned once; the second is well inside. Both
    // share the bumper's record, now at level 9.
    Restore({Record(4, {5000, 20}, 1), Record(4, {10, 10})});
    ASSERT_EQ(gizmos.AllGizmos.size(), 2u);
    EXPECT_GE(LogLines("Missing GizmoLevelConfig for GizmoType: Bumper Level: 9"), 1);
    EXPECT_EQ(gizmos.AllGizmos[0]->GizmoLevelConfig.CooldownTime, 0);

    // The first is pulled inside, turned footprint and all (60 wide when turned);
    // the second stays where it was. One line says so.
    EXPECT_EQ(LogLines("outside the placement area"), 1);
    EXPECT_NEAR(gizmos.AllGizmos[0]->RelativePosition().x, gizmos.GizmoBoundsRect.xMax() - 30,
                1e-3);
    // Just the axis that was out of range is corrected, so y keeps its 20.
    EXPECT_EQ(gizmos.AllGizmos[0]->RelativePosition().y, 20);
    EXPECT_EQ(gizmos.AllGizmos[0]->Orientation(), 1);
    EXPECT_EQ(gizmos.AllGizmos[1]->RelativePosition().x, 10);
    EXPECT_EQ(gizmos.AllGizmos[1]->RelativePosition().y, 10);
    // With a cooldown of 0 the gizmos still have to get through ordinary frames without being
    // dropped.
    hg.Frames(2);
    EXPECT_EQ(gizmos.AllGizmos.size(), 2u);
}

TEST_F(GizmoSaveTest, StoredGizmosOfKindsThatCannotBeMadeAreKeptForTheNextSaveUnchanged) {
    // The fly trap is never made, 99 is no kind at all.
    nlohmann::json state = nlohmann::json::parse(Save());
    // The second record also carries a key the game has no field for, which must come through
    // untouched.
    state["c"] = nlohmann::json::parse(
        R"([{"a":9,"b":{"x":1.5,"y":2},"f":3,"g":0,"h":0,"i":77},)"
        R"({"a":99,"b":{"x":-4,"y":5},"f":0,"g":7,"h":0.5,"i":12,"zz":"later"}])");
    // Stored after the quit, whose own save would write over it.
    hg.Quit();
    ASSERT_TRUE(persistence.ResumeManager->SetRawPlayerData(state.dump()));

    // Two rounds, because a record kept by one session must also survive being loaded and saved by
    // the next.
    for (int run = 0; run < 2; ++run) {
        // Emptied before the restart, so the counts below cover this load alone.
        hg.Log().Clear();
        // The restarted game is asked from here on; the fixture's own references were bound before
        // the restart.
        game::Game& again = hg.Restart();
        // The records stay in the game data although no gizmo was placed for them. That is where
        // the next save finds them.
        EXPECT_EQ(again.PersistenceManager->GameData->Gizmos.size(), 2u);
        EXPECT_TRUE(again.GizmoManager->AllGizmos.empty());
        EXPECT_EQ(hg.Log().CountContaining("A stored gizmo of kind FlyTrap cannot be made"), 1);
        EXPECT_EQ(hg.Log().CountContaining("A stored gizmo of kind 99 cannot be made"), 1);
        nlohmann::json next =
            nlohmann::json::parse(again.PersistenceManager->SaveManager->Execute());
        // Compared as JSON values, so spacing and key order do not matter, but a lost or changed
        // field does.
        EXPECT_EQ(next["c"], state["c"]) << "run " << run;
    }
}

}  // namespace
}  // namespace gizmotest
