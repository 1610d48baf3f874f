// Reduced motion as the player meets it (no flash, a short zoom, fewer
// popups and icons, gameplay untouched) and the accessibility choices kept:
// saved at once, announced, and taken again after a restart.

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/persistence_manager.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/screen_flash.h"
#include "game/universe/universe_manager.h"
#include "game/universe/universe_visual_effects.h"
#include "tests/support/headless_game.h"

namespace {

// Runs each test twice, with the parameter as the player's ReducedMotion setting, so every
// expectation is written as a choice on Reduced(): the full-motion run proves that the effect does
// appear when nothing holds it back.
class ReducedMotionTest : public ::testing::TestWithParam<bool> {
protected:
    ReducedMotionTest() : hg({.recordEveryFrame = false}), g(hg.Game()), ui(*g.UIManager) {
        // The setting goes straight into the player's data, without the dialog or its
        // announcement, so these tests also need the effects to read it from there.
        g.PlayerData->Accessibility.ReducedMotion = GetParam();
        hg.Frames(2);
    }
    bool Reduced() const { return GetParam(); }
    game::ScreenFlash& Flash() const {
        return *ui.FlashEffectImage->gameObject().GetComponentInParent<game::ScreenFlash>();
    }

    // The order of these members matters: g is bound to hg's game and ui to g's manager, so hg
    // must be built first.
    testsupport::HeadlessGame hg;
    game::Game& g;
    game::UIManager& ui;
};

TEST_P(ReducedMotionTest, NoFlashFromTheHudOrTheUniverse) {
    ui.DoFlashEffect(engine::Color::White(), 0.5f, engine::Ease::Linear);
    hg.Frames(1);
    EXPECT_EQ(Flash().IsFlashing(), !Reduced());
    // Lets the first half-second flash run out, so that the next check sees only the flash asked
    // of the universe.
    hg.Seconds(1);
    g.UniverseManager->Effects->FlashScreen(engine::Color::White(), 0.5f);
    hg.Frames(1);
    EXPECT_EQ(Flash().IsFlashing(), !Reduced());
}

TEST_P(ReducedMotionTest, TheZoomIsAQuarterAsLongAndEndsAtTheSameScale) {
    game::UniverseManager& universe = *g.UniverseManager;
    game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(0);
    o->SetRelativePosition({200, -100});
    hg.Frames(1);
    g.PlayerData->HighestCurrentObjectIdUnlocked = 1;
    universe.RelativeScaleTarget = 10;
    // Two clocks are read because the zoom slows game time: its length is judged on the real
    // clock, the slowdown on the game's.
    const double realStart = engine::Time::realtimeSinceStartupAsDouble();
    const double gameStart = engine::Time::timeAsDouble();
    universe.SetState(game::UniverseState::Scaling);
    int frames = 0;
    // The cap of 600 frames makes a zoom that never ends fail the checks below instead of hanging
    // the run.
    while (universe.State() == game::UniverseState::Scaling && frames < 600) {
        hg.Frames(1);
        ++frames;
    }
    const double real = engine::Time::realtimeSinceStartupAsDouble() - realStart;
    const double game = engine::Time::timeAsDouble() - gameStart;
    const double zoom = Reduced() ? universe.ZoomOutTime * 0.25 : universe.ZoomOutTime;
    // The loop notices the end only on a whole frame, hence a tolerance of two and a half frames
    // at 60 a second.
    EXPECT_NEAR(real, zoom, 2.5 / 60);
    // The game's clock crawls meanwhile, as in a full zoom.
    EXPECT_NEAR(game, zoom * universe.timeSlowDownScale, 3.0 / 60);
    EXPECT_FLOAT_EQ(universe.RelativeScale(), 10);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_P(ReducedMotionTest, FewerPopupsAndIconsForTheSameEnergy) {
    auto& effects = static_cast<game::UniverseVisualEffects&>(*g.UniverseManager->Effects);
    double before = g.Energy();
    for (int i = 0; i < 8; ++i) {
        game::MergeableObject* o = g.MergeableObjectManager->CreateMergeableObject(0);
        // Spreads the eight objects over two rows of four, so none shares a place with another: i
        // = 5 gives column 1, row 1, which is x = -420 + 280 = -140 and y = -300 + 300 = 0.
        o->SetRelativePosition(
            {-420.0f + 280 * static_cast<float>(i % 4), -300.0f + 300 * static_cast<float>(i / 4)});
        o->ProduceEnergy(1);
    }
    hg.Frames(1);
    EXPECT_EQ(effects.LiveEnergyPopups(),
              Reduced() ? game::UniverseVisualEffects::kReducedMotionEnergyPopups : 8);
    EXPECT_GT(g.Energy(), before) << "the Energy itself is paid either way";

    // Doobers may already be flying from the energy produced above; clearing them leaves only
    // those of the next call to count.
    ui.EnergyDoobers->Clear();
    ui.ShowEnergyDoobers(1);
    // The half is rounded up: a maximum of 5 would give (5 + 1) / 2 = 3, and a maximum of 1 would
    // still show one.
    EXPECT_EQ(ui.EnergyDoobers->particleCount(),
              Reduced() ? (game::UIManager::kMaxDoobers + 1) / 2 : game::UIManager::kMaxDoobers);
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Reduced" : "Full"; });

// ---------------------------------------------------------------- the choices kept

struct Announcements {
    int count = 0;
    void Count() { ++count; }
};

TEST(AccessibilityChoices, SavedAtOnceAppliedAtOnceAndTakenAgainAfterARestart) {
    testsupport::HeadlessGame hg({.recordEveryFrame = false});
    game::Game& g = hg.Game();
    Announcements heard;
    // Subscribed before the first change, so that the count below covers all of them.
    g.EventManager->onAccessibilityChanged.Subscribe(&heard, &Announcements::Count);
    game::AccessibilityDialog& dialog = *g.UIManager->AccessibilityDialog;
    dialog.Show();
    // Each change is written to the store at once.
    const std::optional<std::string> stored = g.PersistenceManager->LoadGameStateData();
    dialog.SetColourVision(game::ColourVisionMode::Tritanopia);
    EXPECT_NE(g.PersistenceManager->LoadGameStateData(), stored);
    dialog.ToggleKindNumbers();
    dialog.ToggleReducedMotion();
    dialog.SetTextScalePercent(130);  // between the steps: the nearest, 125
    dialog.SetTextScalePercent(150);
    dialog.SetTextScalePercent(150);  // no change, no announcement
    dialog.ToggleHighContrastHud();
    // Six calls changed something: colour vision, kind numbers, reduced motion, text at 125, text
    // at 150 and high contrast. The repeated 150 adds nothing.
    EXPECT_EQ(heard.count, 6);
    EXPECT_FLOAT_EQ(engine::ui::Text::UiTextScale(), 1.5f);
    EXPECT_GT(g.UIManager->EnergyDisplay->backingColor.a, 0) << "the HUD's texts have backings";
    EXPECT_EQ(dialog.ReducedMotionText->text, "Reduced motion: on");

    hg.Frames(2);
    // From here on the checks go through the game that Restart returns, whose data had to come
    // from the store, and not through g.
    game::Game& again = hg.Restart();
    const game::AccessibilityData& a = again.PlayerData->Accessibility;
    EXPECT_EQ(a.ColourVision, game::ColourVisionMode::Tritanopia);
    EXPECT_TRUE(a.ShowKindNumbers);
    EXPECT_TRUE(a.ReducedMotion);
    EXPECT_EQ(a.TextScalePercent, 150);
    EXPECT_TRUE(a.HighContrastHud);
    EXPECT_FLOAT_EQ(engine::ui::Text::UiTextScale(), 1.5f);
    EXPECT_TRUE(again.UIManager->HighContrastHud());

    // Back to the usual look: the translucent panels are translucent again.
    again.UIManager->AccessibilityDialog->ToggleHighContrastHud();
    // The text scale is static, shared by every text in the process, so going back to 100 % also
    // keeps 1.5 from reaching later tests.
    again.UIManager->AccessibilityDialog->SetTextScalePercent(100);
    EXPECT_FLOAT_EQ(again.UIManager->EnergyDisplay->backingColor.a, 0);
    EXPECT_FLOAT_EQ(engine::ui::Text::UiTextScale(), 1);
}

}  // namespace
