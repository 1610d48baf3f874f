/*
 * Checks that interface colours with a meaning follow the chosen colour vision mode. A role is
 * recognised by its present colour and moved to that role's colour in the new mode, so the first
 * test proves the tables unambiguous before the others rely on them in a running game. The game
 * tests store a mode, raise the change event and compare what is shown with the table, covering
 * graphics that exist already, a card created afterwards and a rope that is hidden at the time.
 * Where modes are tried in turn, Normal comes last to show that the starting colours return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/accessibility/colour_palette.h"
#include "game/accessibility/palette_roles.h"
#include "game/accessibility/palette_tint.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/gizmos/fly_trap_gizmo.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/contact_gizmo_templates.h"
#include "game/scene/object_store_list_item_template.h"
#include "game/scene/ui_palette.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/ui/accessibility_dialog.h"
#include "game/ui/ui_manager.h"
#include "game/universe/universe_manager.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Color;
using game::ColourPalette;
using game::ColourVisionMode;
using game::UiRole;

constexpr ColourVisionMode kAllModes[] = {ColourVisionMode::Normal, ColourVisionMode::Protanopia,
                                          ColourVisionMode::Deuteranopia,
                                          ColourVisionMode::Tritanopia};

// The event carries no mode, so the choice has to be stored before the event is raised; otherwise
// listeners would find the old one.
void Choose(game::Game& g, ColourVisionMode mode) {
    g.PlayerData->Accessibility.ColourVision = mode;
    g.EventManager->onAccessibilityChanged();
}

// Recolouring finds a role by its colour, so no colour of any mode may stand for two roles, and
// from whatever mode a role is shown in, it moves to its colour in any other.
TEST(ColourRolesTest, EveryTableColourNamesOneRoleAndNormalIsTheHudsOwn) {
    // Pins the Normal table to the constants of the interface palette. If the two drifted apart,
    // graphics painted with those constants would no longer be recognised as having a role.
    const std::pair<UiRole, Color> normal[] = {{UiRole::Go, game::palette::kGreen},
                                               {UiRole::Info, game::palette::kBlue},
                                               {UiRole::Warn, game::palette::kOrange},
                                               {UiRole::Stop, game::palette::kRed},
                                               {UiRole::Neutral, game::palette::kGrey}};
    for (const auto& [role, colour] : normal)
        EXPECT_EQ(ColourPalette::RoleColour(ColourVisionMode::Normal, role), colour);

    for (ColourVisionMode from : kAllModes)
        for (UiRole role : ColourPalette::Roles()) {
            // An alpha unlike the table's shows that the lookup ignores transparency and that
            // recolouring carries it over.
            const Color shown = ColourPalette::RoleColour(from, role).WithAlpha(0.4f);
            for (ColourVisionMode any : kAllModes) {
                // A colour from one mode may be absent from another mode's table, so finding no
                // role is fine; finding a different one is not.
                const std::optional<UiRole> named = ColourPalette::RoleOf(any, shown);
                if (named.has_value()) {
                    EXPECT_EQ(*named, role) << game::EnumName(any);
                }
            }
            // The target includes the starting mode itself, where recolouring must change nothing.
            for (ColourVisionMode to : kAllModes)
                EXPECT_EQ(game::InRoleColour(shown, to),
                          ColourPalette::RoleColour(to, role).WithAlpha(0.4f));
        }
    // Colours without a meaning are left alone.
    EXPECT_EQ(game::InRoleColour(game::palette::kInk, ColourVisionMode::Deuteranopia),
              game::palette::kInk);
}

class ColourRolesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::Game& g = hg.Game();
        g.PlayerData->HighestCurrentObjectIdUnlocked = 5;
        g.UniverseManager->Initialize();
        hg.Frames(1);
    }

    // Remembers the role and alpha from before any change, since the graphic's own colour no
    // longer gives its Normal role once it has been recoloured. The pointer is not owned and is
    // valid only while the graphic exists.
    struct Seen {
        engine::ui::Graphic* graphic;
        UiRole role;
        float alpha;
    };
    // Every picture and text of the canvas, shown or hidden, drawn in a role's Normal colour.
    std::vector<Seen> RoleGraphics() {
        // Call this while the game is still in Normal: the lookup uses that mode's table, so
        // graphics already recoloured could be missed.
        std::vector<engine::ui::Graphic*> all;
        hg.Game().UIManager->UICanvasRoot->gameObject().GetComponentsInChildren(all, true);
        std::vector<Seen> out;
        for (engine::ui::Graphic* g : all)
            if (const auto role = ColourPalette::RoleOf(ColourVisionMode::Normal, g->color))
                out.push_back({g, *role, g->color.a});
        return out;
    }

    testsupport::HeadlessGame hg;
};

TEST_F(ColourRolesGameTest, AChoiceRecoloursTheHudAndHiddenDialogsAndNormalPutsThemBack) {
    game::Game& g = hg.Game();
    const std::vector<Seen> seen = RoleGraphics();
    std::vector<UiRole> roles;
    bool hidden = false;
    for (const Seen& s : seen) {
        // These two findings guard the test against passing emptily: at least one graphic must be
        // inactive, and each role must occur somewhere on the canvas.
        hidden = hidden || !s.graphic->gameObject().activeInHierarchy();
        if (std::find(roles.begin(), roles.end(), s.role) == roles.end()) roles.push_back(s.role);
    }
    ASSERT_TRUE(hidden);
    ASSERT_EQ(roles.size(), ColourPalette::Roles().size());
    game::AccessibilityDialog& dialog = *g.UIManager->AccessibilityDialog;
    const Color chosen = dialog.ChosenColor;
    ASSERT_EQ(ColourPalette::RoleOf(ColourVisionMode::Normal, chosen), UiRole::Warn);

    // The second step goes straight from one changed mode to another, so recolouring must also
    // recognise colours that are not the Normal ones.
    for (ColourVisionMode mode :
         {ColourVisionMode::Deuteranopia, ColourVisionMode::Protanopia, ColourVisionMode::Normal}) {
        SCOPED_TRACE(game::EnumName(mode));
        Choose(g, mode);
        hg.Frames(1);
        for (const Seen& s : seen) {
            EXPECT_EQ(s.graphic->color, ColourPalette::RoleColour(mode, s.role).WithAlpha(s.alpha))
                << s.graphic->gameObject().name;
        }
        // The colour the dialog gives its chosen button later follows too.
        EXPECT_EQ(dialog.ChosenColor, ColourPalette::RoleColour(mode, UiRole::Warn));
    }
    EXPECT_EQ(dialog.ChosenColor, chosen);
}

TEST_F(ColourRolesGameTest, AStoreCardMadeAfterTheChoiceShowsItsColours) {
    game::Game& g = hg.Game();
    // The choice comes before the card exists and no event follows its creation, so the card has
    // to take the mode's colours while it is being made.
    Choose(g, ColourVisionMode::Deuteranopia);
    hg.Frames(1);
    game::ObjectStoreListItem& item =
        game::ObjectStoreListItemTemplate::Create(*g.ObjectStoreManager->PurchaseListRoot);
    EXPECT_EQ(item.NormalButtonColor,
              ColourPalette::RoleColour(ColourVisionMode::Deuteranopia, UiRole::Warn));
    EXPECT_EQ(item.NewObjectButtonColor,
              ColourPalette::RoleColour(ColourVisionMode::Deuteranopia, UiRole::Go));
}

TEST_F(ColourRolesGameTest, TheFlyTrapsRopeFollowsItsTint) {
    game::Game& g = hg.Game();
    // The configuration has no row for it: built from its template.
    game::FlyTrapGizmo* trap = &game::ContactGizmoTemplates::FlyTrap(*g.GizmoManager->GizmoRoot);
    // Made directly from the template, the trap has its game reference set here by hand.
    trap->Game = &g;
    ASSERT_NE(trap->TetherLine, nullptr);
    // Taken before any choice, to compare with after the return to Normal.
    const Color normalStart = trap->TetherLine->startColor;
    for (ColourVisionMode mode : {ColourVisionMode::Deuteranopia, ColourVisionMode::Normal}) {
        SCOPED_TRACE(game::EnumName(mode));
        Choose(g, mode);
        // The rope is hidden until the trap holds something: it takes the colours as it shows.
        trap->TetherLine->gameObject().SetActive(true);
        const Color tint = ColourPalette::GizmoTint(mode, game::GizmoType::FlyTrap);
        // The start of the rope is halfway between the tint and white, so a tint channel of 0.4
        // becomes 0.7; the end is the plain tint.
        EXPECT_EQ(trap->TetherLine->startColor, Color::Lerp(tint, Color::White(), 0.5f));
        EXPECT_EQ(trap->TetherLine->endColor, tint);
        // Hidden again so that the next mode also arrives while the rope is inactive.
        trap->TetherLine->gameObject().SetActive(false);
    }
    EXPECT_EQ(trap->TetherLine->startColor, normalStart);
}

}  // namespace
