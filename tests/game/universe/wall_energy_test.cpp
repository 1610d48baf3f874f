/*
 * Checks what happens when mergeable objects hit the universe's walls: the energy they pay, the
 * glow and text that go with it, and the note that is picked. Objects are spawned into the
 * fixture's live universe and are either left to bounce for some frames or passed straight to a
 * Wall or MergeableObject method. The running note count is static on Wall and therefore shared by
 * every wall and test, so the fixture zeroes it during set-up.
 */
#include <gtest/gtest.h>

#include "game/art/audio_sampler.h"
#include "game/economy/power_manager.h"
#include "tests/game/universe/universe_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using game::MergeableObjectState;
using game::PowerType;
using game::Wall;
using universetest::Kind;
using universetest::UniverseTest;

class WallTest : public UniverseTest {
protected:
    void SetUp() override {
        UniverseTest::SetUp();
        // One note an octave per frame is allowed.
        g.BounceSampler->MinNoteDelay = 0;
        Wall::NoteOffset = 0;
        Frames(1);  // real time 0 is not later than a silent octave's 0
    }

    // Dereferences the found transform and its component directly, so the name has to be that of a
    // child of WallColliders that carries a Wall.
    Wall& WallNamed(const std::string& name) {
        return *universe.WallColliders->transform().Find(name)->gameObject().GetComponent<Wall>();
    }
};

TEST_F(WallTest, ACornerBouncePaysOnceUnlessASpeedOrIncomePowerRuns) {
    struct Case {
        const char* power;
        // Counted only when active is true, so the type in the first row has no effect.
        PowerType type;
        bool active;
        int productions;
    };
    const Case cases[] = {
        {"no power", PowerType::SpeedMultiply, false, 1},
        {"speed power", PowerType::SpeedMultiply, true, 2},
        {"income power", PowerType::IncomeMultiply, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        // All rows share one universe. An object left over from the previous row would go on
        // bouncing and add its energy and glows to this row's differences.
        objects.RemoveAllMergeableObjects();
        g.PowerManager->powerCount.Clear();
        if (c.active) g.PowerManager->powerCount.Add(c.type);
        Frames(1);
        // Radius 50, 20 from both the right wall (x 540) and the top (y 750).
        MergeableObject& o = Spawn(1, {470, 680}, {300, 300});
        // Both baselines are read after the spawn, so the differences below cover just the twelve
        // frames of the corner bounce.
        double energy = g.Energy();
        size_t glows = effects.wallGlows.size();
        Frames(12);
        double perBounce = o.GetEnergyProducedPerBounce();
        EXPECT_EQ(perBounce, 20.0 * g.GlobalIncomeMultiplier());
        EXPECT_DOUBLE_EQ(g.Energy() - energy, c.productions * perBounce);
        EXPECT_EQ(effects.wallGlows.size() - glows, static_cast<size_t>(c.productions));
        // The text shows the pay of a single bounce, not the sum: with two productions the energy
        // rises by twice this amount.
        EXPECT_EQ(effects.energyTexts.back(), perBounce);
        // Both velocity components must have turned, which proves that both walls were hit. A
        // single production in the first row is thus not the result of missing one wall.
        EXPECT_LT(o.Body->velocity().x, 0) << "it bounced";
        EXPECT_LT(o.Body->velocity().y, 0);
    }
    g.PowerManager->powerCount.Clear();
}

TEST_F(WallTest, OnlyNormalObjectsPayAtWallsWhileGizmosPayRegardless) {
    MergeableObject& o = Spawn(0, {0, 0});
    o.mergeTime = 100;  // it stays merging through the test
    o.SetState(MergeableObjectState::Merging);
    EXPECT_FALSE(o.AttemptEnergyProduction());
    double energy = g.Energy();
    // Pays three bounces' worth at once although the object is still merging, the state in which
    // the attempt above was refused.
    o.ProduceEnergy(3);
    EXPECT_DOUBLE_EQ(g.Energy() - energy, 3 * o.GetEnergyProducedPerBounce());
    EXPECT_EQ(o.energyProductionReadyAt, 0)
        << "a gizmo's production leaves the wall cooldown alone";
    EXPECT_EQ(o.Skin.color, engine::Color::FromBytes(255, 235, 4)) << "flashes yellow";
    EXPECT_NEAR(o.energyFadingText.localPosition.x, 20, 1e-3);
    EXPECT_NEAR(o.energyFadingText.scale, 1.0f, 1e-6);
    Frames(60);
    EXPECT_EQ(o.Skin.color, o.Config.SpriteColor) << "and fades back within 0.7 s";

    o.SetState(MergeableObjectState::Normal);
    // Succeeds at once because neither the refused attempt nor the direct production started the
    // cooldown. This success does start it, so the next attempt fails until the reset.
    EXPECT_TRUE(o.AttemptEnergyProduction());
    EXPECT_FALSE(o.AttemptEnergyProduction()) << "cooling";
    o.ResetEnergyProductionCooldown();
    EXPECT_TRUE(o.AttemptEnergyProduction());
}

TEST_F(WallTest, GlowSizeFollowsTheSquareRootOfTheIncomeShare) {
    auto kinds = std::vector<game::ObjectConfig>{Kind(0, 100), Kind(1, 100)};
    kinds[0].IncomeValue = 5;
    kinds[1].IncomeValue = 20;
    UseKinds(kinds, 1);
    MergeableObject& small = Spawn(0, {0, 0});
    MergeableObject& best = Spawn(1, {200, 0});
    Wall& wall = WallNamed("LeftCollider");
    wall.ShowEnergyEffect(small, {-540, 0});
    // An income of 5 against the best kind's 20 is a share of 0.25, whose square root 0.5 gives
    // half of the full size 150. The best kind has share 1 and gets all of it.
    EXPECT_FLOAT_EQ(wall.energyGlowSizeLastHit, 75);
    wall.ShowEnergyEffect(best, {-540, 0});
    EXPECT_FLOAT_EQ(wall.energyGlowSizeLastHit, 150);
    EXPECT_EQ(wall.Glow.worldPosition, Vec2(-540, 0));
}

TEST_F(WallTest, NotesComeFromTheWallTheKindAndTheRunningCount) {
    UseKinds({Kind(0, 100), Kind(1, 100), Kind(2, 100), Kind(3, 100)}, 3);
    MergeableObject* byKind[4];
    for (int id = 0; id < 4; ++id) byKind[id] = &Spawn(id, {id * 150.0f - 300, 0});
    // Semitones of the best kind: 0 2 4 7 9.
    struct Case {
        const char* wall;
        int kind;
        int noteOffset;  // before the play
        float note;
    };
    // Top, bottom, left and right start at steps 0 to 3 of the scale. Each kind below the best
    // adds 12 semitones, up to 24, so kinds 1 and 0 sound alike. Counts of 48 and 144 move the
    // wall one step on, while 96 is back at the start: left at 144 takes step 3, which is 7, and
    // kind 2 adds 12 to make 19.
    const Case cases[] = {
        {"TopCollider", 3, 0, 0},   {"BottomCollider", 3, 0, 2},  {"LeftCollider", 3, 0, 4},
        {"RightCollider", 3, 0, 7}, {"RightCollider", 2, 0, 19},  {"TopCollider", 1, 0, 24},
        {"TopCollider", 0, 0, 24},  {"TopCollider", 3, 48, 2},    {"RightCollider", 3, 48, 9},
        {"TopCollider", 3, 96, 0},  {"LeftCollider", 2, 144, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wall) + " kind " + std::to_string(c.kind) + " at " +
                     std::to_string(c.noteOffset));
        // Neighbouring rows often share an octave, so without a new frame the second note would be
        // declined.
        Frames(1);
        Wall::NoteOffset = c.noteOffset;
        Wall& wall = WallNamed(c.wall);
        wall.PlayNote(*byKind[c.kind]);
        EXPECT_EQ(wall.selectedNote, c.note);
        EXPECT_TRUE(wall.playedNote);
        EXPECT_EQ(Wall::NoteOffset, c.noteOffset + 1);
    }
    // A declined note (its octave is still sounding) goes to the muted
    // sampler and is not counted.
    Frames(1);
    g.BounceSampler->MinNoteDelay = 10;
    Wall& left = WallNamed("LeftCollider");
    // The muted cues are counted after this call, so the check below measures the second call
    // alone, whether or not this one sounded.
    left.PlayNote(*byKind[3]);
    int muted = Cues("bounce-muted-0");
    Wall::NoteOffset = 5;
    left.PlayNote(*byKind[3]);
    EXPECT_FALSE(left.playedNote);
    // The note is chosen even when it is then declined; only the running count stays put.
    EXPECT_EQ(left.selectedNote, 4);
    EXPECT_EQ(Cues("bounce-muted-0"), muted + 1);
    EXPECT_EQ(Wall::NoteOffset, 5);
}

}  // namespace
