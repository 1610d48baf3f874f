// An open dialog owns the whole screen: a finger on its darkened background
// reaches nothing behind it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_manager.h"
#include "game/ui/bottom_tab.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/tooltip_dialog.h"
#include "game/ui/ui_manager.h"
#include "tests/game/universe/drag_fixture.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using TabName = game::BottomTabs::TabName;

class DialogTouchTest : public universetest::DragTest {
protected:
    game::UIManager& ui = *g.UIManager;

    void SetUp() override {
        DragTest::SetUp();
        StillUniverse();
        g.ObjectStoreManager->RebuildStoreItems();
        ui.ShowObjectStore();
        Frames(30);  // the pane has popped in
    }

    void ShowInfoDialog() {
        ui.ObjectInfoDialog->Show(*g.ObjectStoreManager->GetListItemByObjectId(0));
        Frames(30);
    }

    Vec2 TabCenter(TabName name) const {
        Vec2 corners[4];
        ui.BottomTabs->FindTab(name)->TabRoot->GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }

    // Where each finger goes: on the dark background to the left of the
    // dialog's panel, and over the store's first card below the panel.
    static constexpr Vec2 kBesidePanel{-500, 100};
    static constexpr Vec2 kOverFirstCard{-388, -600};
};

TEST_F(DialogTouchTest, NothingUnderAnOpenDialogAnswersTheFinger) {
    universetest::TestDraggable& handle = Handle(kBesidePanel, 0);
    MergeableObject& object = Spawn(0, {0, 690});
    Frames(1);
    ShowInfoDialog();
    ASSERT_TRUE(ui.ObjectInfoDialog->IsShowing());

    // A drag from the background over a gizmo, and one from over an object
    // down past the line that puts the store away.
    Down(kBesidePanel);
    Move(kBesidePanel + Vec2{0, -100});
    EXPECT_EQ(handle.starts, 0);
    Up(kBesidePanel + Vec2{0, -100});
    Down({0, 690});
    for (float y = 600; y >= -500; y -= 100) Move({0, y});
    EXPECT_FALSE(object.IsBeingDragged());
    Up({0, -500});
    Frames(30);
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects) << "the store behind the dialog stays open";

    // Swiping the store's list from under the dialog.
    const Vec2 listAt = g.ObjectStoreManager->PurchaseListRoot->localPosition();
    Down(kOverFirstCard);
    for (float dx = 40; dx <= 320; dx += 40) Move(kOverFirstCard - Vec2{dx, 0});
    Up(kOverFirstCard - Vec2{320, 0});
    Frames(30);
    EXPECT_EQ(g.ObjectStoreManager->PurchaseListRoot->localPosition(), listAt)
        << "the list did not scroll";

    // A tap on the selected tab would put the store away.
    Down(TabCenter(TabName::Objects));
    Up(TabCenter(TabName::Objects));
    Frames(30);
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
    EXPECT_TRUE(ui.ObjectInfoDialog->IsShowing());
    EXPECT_EQ(Dragged(), 0);

    // Closed, the same touches reach the game again.
    ui.ObjectInfoDialog->Hide();
    Frames(1);
    Down(kBesidePanel);
    EXPECT_EQ(handle.starts, 1);
    Up(kBesidePanel);
    Down(kOverFirstCard);
    for (float dx = 40; dx <= 320; dx += 40) Move(kOverFirstCard - Vec2{dx, 0});
    Up(kOverFirstCard - Vec2{320, 0});
    EXPECT_NE(g.ObjectStoreManager->PurchaseListRoot->localPosition(), listAt);
    Down(TabCenter(TabName::Objects));
    Up(TabCenter(TabName::Objects));
    Frames(30);
    EXPECT_EQ(ui.SelectedTabName(), TabName::None);
}

TEST_F(DialogTouchTest, EveryShellDialogCoversTheUniverseAndTwoStackedDoToo) {
    universetest::TestDraggable& handle = Handle(kBesidePanel, 0);
    Frames(1);
    struct Case {
        const char* name;
        std::vector<game::BaseDialog*> shown;
    };
    const Case cases[] = {
        {"options", {ui.OptionsDialog}},
        {"help", {ui.HelpDialog}},
        {"tooltip", {ui.TooltipDialog}},
        {"forced upgrade", {ui.ForceUpgradeDialog}},
        {"quit", {ui.QuitDialog}},
        {"help over the object info", {ui.ObjectInfoDialog, ui.HelpDialog}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (game::BaseDialog* dialog : c.shown) {
            if (dialog == ui.ObjectInfoDialog)
                ui.ObjectInfoDialog->Show(*g.ObjectStoreManager->GetListItemByObjectId(0));
            else
                dialog->Show();
        }
        Frames(30);
        Down(kBesidePanel);
        Move(kBesidePanel + Vec2{0, -100});
        Up(kBesidePanel + Vec2{0, -100});
        Frames(2);
        EXPECT_EQ(handle.starts, 0);
        EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
        for (game::BaseDialog* dialog : c.shown) dialog->Hide();
        Frames(1);
    }
    Down(kBesidePanel);
    EXPECT_EQ(handle.starts, 1) << "with every dialog closed the finger reaches it";
    Up(kBesidePanel);
}

}  // namespace
