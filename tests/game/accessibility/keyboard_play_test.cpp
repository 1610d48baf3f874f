// The whole screen without a mouse: Tab through the options and into the
// accessibility choices, Enter and Space pressing, Escape going back, the
// HUD's buttons and tabs reachable, and the arrows scrolling the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_sequence_controller.h"
#include "game/store/object_store_manager.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/options_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using platform::Key;
using Type = platform::PlatformEvent::Type;

class KeyboardPlayTest : public ::testing::Test {
protected:
    KeyboardPlayTest() : hg({.recordEveryFrame = false}), g(hg.Game()), ui(*g.UIManager) {
        hg.Frames(2);
    }

    void Press(Key key, bool shift = false) {
        if (shift) hg.Backend().Push({Type::KeyDown, Key::Shift});
        hg.Backend().Push({Type::KeyDown, key});
        hg.Frames(1);
        hg.Backend().Push({Type::KeyUp, key});
        if (shift) hg.Backend().Push({Type::KeyUp, Key::Shift});
        hg.Frames(1);
    }
    std::string Focused() const {
        engine::ui::Selectable* s = ui.Focus.Focused();
        return s != nullptr ? s->gameObject().name : "";
    }
    /// Tab until `name` has the focus; false after a whole round without it.
    bool TabTo(const std::string& name) {
        for (int i = 0; i < 40; ++i) {
            Press(Key::Tab);
            if (Focused() == name) return true;
        }
        return false;
    }
    /// The names one round of Tab visits, from the first.
    std::vector<std::string> OneRound() {
        std::vector<std::string> names;
        Press(Key::Tab);
        const std::string first = Focused();
        do {
            names.push_back(Focused());
            Press(Key::Tab);
        } while (Focused() != first && names.size() < 60);
        return names;
    }

    /// An object named `name` lies under `root`.
    static bool Holds(const engine::Transform& root, const std::string& name) {
        for (const engine::Transform* child : root.children())
            if (child->gameObject().name == name || Holds(*child, name)) return true;
        return false;
    }

    testsupport::HeadlessGame hg;
    game::Game& g;
    game::UIManager& ui;
};

TEST_F(KeyboardPlayTest, TabGoesThroughTheOptionsInReadingOrderAndWraps) {
    ui.OptionsDialog->Show();
    hg.Seconds(0.5);
    const std::vector<std::string> round = OneRound();
    ASSERT_GE(round.size(), 7u);
    // The close button sits in the top corner, then the rows from the top.
    const std::vector<std::string> top{"CloseButton",        "SoundButton",   "HapticsButton",
                                       "HelpButton",         "SupportButton", "StatisticsButton",
                                       "AccessibilityButton"};
    EXPECT_EQ(std::vector<std::string>(round.begin(), round.begin() + 7), top);
    // Nothing behind the dialog takes the focus.
    EXPECT_EQ(std::count(round.begin(), round.end(), "OptionsButton"), 0);

    // Shift+Tab walks back; from the first it wraps to the last.
    Press(Key::Tab);
    EXPECT_EQ(Focused(), round[1]);
    Press(Key::Tab, true);
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), round.back());
    ASSERT_NE(ui.Focus.Ring(), nullptr);
    EXPECT_TRUE(ui.Focus.Ring()->activeInHierarchy()) << "the focus shows";
}

TEST_F(KeyboardPlayTest, EnterOpensTheChoicesSpaceTogglesOneAndEscapeGoesBack) {
    ui.OptionsDialog->Show();
    hg.Seconds(0.5);
    ASSERT_TRUE(TabTo("AccessibilityButton"));
    Press(Key::Return);
    ASSERT_EQ(ui.TopDialog(), ui.AccessibilityDialog);
    hg.Seconds(0.5);

    // Tab stays within the dialog on top: ten choices and its close button.
    const std::vector<std::string> round = OneRound();
    EXPECT_EQ(round.size(), 11u);
    for (const std::string& name : round)
        EXPECT_TRUE(Holds(ui.AccessibilityDialog->transform(), name)) << name;
    ASSERT_TRUE(TabTo("ReducedMotionButton"));
    Press(Key::Space);
    EXPECT_TRUE(g.PlayerData->Accessibility.ReducedMotion);
    ASSERT_TRUE(TabTo("TextSize150Button"));
    Press(Key::Return);
    EXPECT_EQ(g.PlayerData->Accessibility.TextScalePercent, 150);

    Press(Key::Escape);
    EXPECT_EQ(ui.TopDialog(), ui.OptionsDialog);
    EXPECT_EQ(ui.Focus.Focused(), nullptr) << "the closed dialog's focus went with it";
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "CloseButton");
}

TEST_F(KeyboardPlayTest, TheHudAndEveryOpenTabAreReachableAndTheArrowsScrollTheStore) {
    ui.ShowObjectStore();
    hg.Seconds(1);
    const std::vector<std::string> round = OneRound();
    auto reached = [&](const std::string& name) {
        return std::find(round.begin(), round.end(), name) != round.end();
    };
    EXPECT_TRUE(reached("OptionsButton"));
    for (const game::BottomTab* tab : ui.BottomTabs->Tabs) {
        if (!tab->IsLocked() && tab->gameObject().activeInHierarchy()) {
            EXPECT_TRUE(reached(tab->gameObject().name)) << tab->gameObject().name;
        }
    }

    // Enter on the options button opens them.
    ASSERT_TRUE(TabTo("OptionsButton"));
    Press(Key::Return);
    EXPECT_EQ(ui.TopDialog(), ui.OptionsDialog);
    Press(Key::Escape);
    EXPECT_EQ(ui.TopDialog(), nullptr);

    // The open store's list scrolls with the arrows.
    engine::ui::ScrollRect* list = g.ObjectStoreManager->ScrollRect;
    ASSERT_NE(list, nullptr);
    const float before = list->horizontalNormalizedPosition();
    Press(Key::Right);
    hg.Seconds(0.5);
    EXPECT_GT(list->horizontalNormalizedPosition(), before);
}

// The crate opening is a screen of its own: Tab finds it over the HUD, and
// Enter opens the crate and goes through its cards to the end.
TEST_F(KeyboardPlayTest, ACrateIsOpenedToTheLastCardWithEnter) {
    g.IncrementResource(game::ResourceType::GoldCrate, 1);
    hg.Seconds(1);
    game::CrateSequenceController& opening = *g.CrateManager->CrateSequenceController;
    ASSERT_NE(opening.State(), game::CrateSequenceControllerState::Inactive);
    const std::vector<std::string> round = OneRound();
    EXPECT_EQ(round, std::vector<std::string>{"CrateOpening"}) << "nothing under it";
    for (int i = 0; i < 30 && opening.State() != game::CrateSequenceControllerState::Inactive;
         ++i) {
        Press(Key::Return);
        hg.Seconds(3);
    }
    EXPECT_EQ(opening.State(), game::CrateSequenceControllerState::Inactive);
}

}  // namespace
