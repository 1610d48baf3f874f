/*
 * Checks that a colour vision mode reaches the objects and gizmos of the universe, survives a
 * restart and comes with marks that tell kinds apart without colour. Choosing a mode rewrites the
 * colour in the loaded configuration as well as in living objects, which is how objects created
 * later get it. Expected colours are therefore computed from the configured colour saved during
 * set-up, not from the configuration as it stands after a choice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/accessibility/colour_palette.h"
#include "game/accessibility/kind_marks.h"
#include "game/accessibility/palette_tint.h"
#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/object_skin_renderer.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Color;
using game::ColourPalette;
using game::ColourVisionMode;
using game::GizmoType;

// Leaves alpha out, so that callers can check it separately, and allows for small rounding
// differences.
void ExpectRgb(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
}

// Handlers get no argument and must find the new mode in the player data, hence the assignment
// first.
void Choose(game::Game& g, ColourVisionMode mode) {
    g.PlayerData->Accessibility.ColourVision = mode;
    g.EventManager->onAccessibilityChanged();
}

class ColourVisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::Game& g = hg.Game();
        g.PlayerData->HighestCurrentObjectIdUnlocked = 5;
        g.UniverseManager->Initialize();
        hg.Frames(1);
        // Must be read before the first choice, because a choice overwrites this very entry.
        configured = g.Config->ObjectConfigList[kKind].SpriteColor;
    }

    static constexpr int kKind = 2;
    testsupport::HeadlessGame hg;
    Color configured;
};

TEST_F(ColourVisionTest, AModeRecoloursObjectsGizmosAndLaterObjectsAndNormalPutsTodaysBack) {
    game::Game& g = hg.Game();
    game::MergeableObject* before = g.MergeableObjectManager->CreateMergeableObject(kKind);
    game::Gizmo* bumper = g.GizmoManager->CreateGizmoAndInitialize(GizmoType::Bumper);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(bumper, nullptr);
    // Apart, so that nothing glues (and flashes) while the colours are read.
    before->SetRelativePosition({-350, 400});
    bumper->SetRelativePosition({300, -400});
    hg.Frames(2);
    std::vector<game::PaletteTint*> tints;
    bumper->gameObject().GetComponentsInChildren(tints, true);
    ASSERT_FALSE(tints.empty());
    std::vector<float> alphas;
    // Alphas are noted before any recolouring, as the tint may replace only red, green and blue.
    for (const game::PaletteTint* t : tints) alphas.push_back(t->Renderer->color.a);

    for (ColourVisionMode mode :
         {ColourVisionMode::Deuteranopia, ColourVisionMode::Tritanopia, ColourVisionMode::Normal}) {
        SCOPED_TRACE(game::EnumName(mode));
        Choose(g, mode);
        hg.Frames(1);
        const Color shown = ColourPalette::ObjectColour(mode, kKind, configured);
        // Without this, a mode that left the colour unchanged would pass all the comparisons
        // below.
        if (mode != ColourVisionMode::Normal) {
            EXPECT_NE(game::RgbFromColour(shown), game::RgbFromColour(configured));
        }
        // The same colour is expected in three places: the object's own settings, the skin being
        // drawn, and the configuration entry for objects still to come.
        ExpectRgb(before->Config.SpriteColor, shown);
        ExpectRgb(before->Skin.color, shown);
        ExpectRgb(g.Config->ObjectConfigList[kKind].SpriteColor, shown);
        game::MergeableObject* after = g.MergeableObjectManager->CreateMergeableObject(kKind);
        ASSERT_NE(after, nullptr);
        ExpectRgb(after->Skin.color, shown);
        // Removed before another frame runs, so the extra object cannot meet the first one and
        // disturb the next pass.
        g.MergeableObjectManager->RemoveMergeableObject(*after);
        // Each picture takes its kind's tint and keeps the alpha its template gave it.
        for (size_t i = 0; i < tints.size(); ++i) {
            ExpectRgb(tints[i]->Renderer->color, tints[i]->ColourIn(mode));
            EXPECT_FLOAT_EQ(tints[i]->Renderer->color.a, alphas[i]);
        }
    }
    // Back in Normal the configuration's own colour is there again, exactly.
    EXPECT_EQ(g.Config->ObjectConfigList[kKind].SpriteColor, configured);
    // Compared exactly, alpha included: going through other modes must leave no rounding behind.
    EXPECT_EQ(before->Config.SpriteColor, configured);
}

TEST_F(ColourVisionTest, TheSavedChoiceIsAppliedWhenTheGameStartsAgain) {
    game::Game& g = hg.Game();
    ASSERT_NE(g.MergeableObjectManager->CreateMergeableObject(kKind), nullptr);
    Choose(g, ColourVisionMode::Protanopia);
    hg.Frames(2);

    game::Game& again = hg.Restart();
    hg.Frames(2);
    // Uses the colour saved from the first game, since the restarted game's configuration may
    // already be recoloured.
    const Color shown =
        ColourPalette::ObjectColour(ColourVisionMode::Protanopia, kKind, configured);
    const auto objects = again.MergeableObjectManager->GetMergeableObjectsInUniverse(kKind);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(objects.empty());
    for (const game::MergeableObject* o : objects) ExpectRgb(o->Skin.color, shown);
}

// The marks are drawn after the skin from an object's first drawn frame on.
TEST_F(ColourVisionTest, MarksSitOverTheSkinBeforeTheyFirstDraw) {
    // No frame is run after creation, so the sorting values must already be right by the time the
    // object is returned.
    game::MergeableObject* o = hg.Game().MergeableObjectManager->CreateMergeableObject(kKind);
    ASSERT_NE(o, nullptr);
    engine::GameObject& skin = o->SkinImage->gameObject();
    const auto* marks = skin.GetComponent<game::KindMarks>();
    const auto* body = skin.GetComponent<game::ObjectSkinRenderer>();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(body, nullptr);
    // Sorting order decides only within one layer, so the layers must match before the orders can
    // be compared.
    EXPECT_EQ(marks->SortingLayerValue(), body->SortingLayerValue());
    EXPECT_GT(marks->sortingOrder, body->sortingOrder);
}

// Kinds drawn with one sprite count up the chain, so no two of them show the same pips.
TEST_F(ColourVisionTest, FamilyRanksCountEachSpritesKindsUpTheChain) {
    const game::Config& config = *hg.Game().Config;
    // Rank is the place within a sprite's own family, starting at 1: kind 4 is the fourth nucleus
    // and kind 5 begins a new family. Kinds 18 and 19 both have rank 2, so neighbours in the chain
    // need not share a sprite. Kinds outside the configuration, such as -1 and 9999, get 0.
    struct Case {
        int kind;
        int rank;
    };
    // Nuclei 1 to 4 after the proton; the crystal and the creatures take turns at 17 to 19.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}, Case{5, 1}, Case{17, 1}, Case{18, 2},
                         Case{19, 2}, Case{24, 7}, Case{-1, 0}, Case{9999, 0}})
        EXPECT_EQ(game::KindMarks::FamilyRank(config, c.kind), c.rank) << c.kind;
}

}  // namespace
