// Dialogs as a player meets them: several at once, closed early, closed
// with the back key, and the buttons they are made of.

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game.h"
#include "game/store/object_info_dialog.h"
#include "game/store/object_store_manager.h"
#include "game/ui/bottom_tabs.h"
#include "game/ui/event_system_init.h"
#include "game/ui/force_upgrade_dialog.h"
#include "game/ui/help_dialog.h"
#include "game/ui/options_dialog.h"
#include "game/ui/quit_dialog.h"
#include "game/ui/rect_transform_utils.h"
#include "game/ui/tooltip_dialog.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace {

using Type = platform::PlatformEvent::Type;

// Opens dialogs in a headless game and reads the stack in two ways: from the UI manager's own
// record and from the sibling order that decides what draws on top. The two must agree, so tests
// that reorder dialogs check both.
class DialogStackTest : public ::testing::Test {
protected:
    DialogStackTest() : hg({.recordEveryFrame = false}), g(hg.Game()), ui(*g.UIManager) {
        hg.Frames(2);
    }

    // Press and release get a frame each, so the game handles them as separate events and a
    // following Key call starts with the key up.
    void Key(platform::Key key) {
        hg.Backend().Push({Type::KeyDown, key});
        hg.Frames(1);
        hg.Backend().Push({Type::KeyUp, key});
        hg.Frames(1);
    }
    // The darkened background is the Image on the dialog's own object, so its alpha tells how far
    // the fade has come.
    static float Alpha(const game::BaseDialog& d) {
        return d.gameObject().GetComponent<engine::ui::Image>()->color.a;
    }
    // The pop-in scales the first child, not the dialog itself. A child inserted before it would
    // make these tests measure the wrong object.
    static engine::Transform& Panel(const game::BaseDialog& d) {
        return *d.transform().GetChild(0);
    }
    /// Where the dialog draws among its siblings (higher: on top).
    static int Order(const game::BaseDialog& d) { return d.transform().GetSiblingIndex(); }

    // Comes before the references because they are bound to objects of the game it holds.
    testsupport::HeadlessGame hg;
    game::Game& g;
    game::UIManager& ui;
};

TEST_F(DialogStackTest, ShownWithAPopInOverADarkenedBackground) {
    game::HelpDialog& help = *ui.HelpDialog;
    help.Show();
    // Read before any frame runs: Show itself must set the small scale and the clear background,
    // or the dialog would flash at full size first.
    EXPECT_FLOAT_EQ(Panel(help).localScale().x, game::BaseDialog::kPopInScale);
    EXPECT_FLOAT_EQ(Alpha(help), 0);
    hg.Seconds(0.5);
    EXPECT_FLOAT_EQ(Panel(help).localScale().x, 1);
    EXPECT_FLOAT_EQ(Alpha(help), game::BaseDialog::opacityFactor);
    // The help is every paragraph, a blank line between two.
    EXPECT_NE(help.HelpText->text.find("\n\n"), std::string::npos);
    // Three line breaks in a row would mean an empty paragraph had been joined in.
    EXPECT_EQ(help.HelpText->text.find("\n\n\n"), std::string::npos);
}

TEST_F(DialogStackTest, TwoOpenedInOneFrameStackInTheOrderShown) {
    ui.TooltipDialog->ShowString("first");
    ui.HelpDialog->Show();
    hg.Frames(1);
    EXPECT_EQ(ui.TopDialog(), ui.HelpDialog);
    EXPECT_GT(Order(*ui.HelpDialog), Order(*ui.TooltipDialog)) << "the last shown draws on top";
    EXPECT_EQ(ui.OpenDialogCount(), 2);

    // The other way round, and one shown again moves to the top.
    ui.HelpDialog->Hide();
    ui.TooltipDialog->Hide();
    ui.HelpDialog->Show();
    ui.TooltipDialog->Show();
    EXPECT_EQ(ui.TopDialog(), ui.TooltipDialog);
    EXPECT_GT(Order(*ui.TooltipDialog), Order(*ui.HelpDialog));
    // Help is still open under the tooltip here. Showing it again must move its one entry to the
    // top, not add a second, so the count stays 2.
    ui.HelpDialog->Show();
    EXPECT_EQ(ui.TopDialog(), ui.HelpDialog);
    EXPECT_EQ(ui.OpenDialogCount(), 2);

    // The back key closes them from the top down, then asks to quit.
    Key(platform::Key::Escape);
    EXPECT_FALSE(ui.HelpDialog->IsShowing());
    EXPECT_TRUE(ui.TooltipDialog->IsShowing());
    Key(platform::Key::Escape);
    EXPECT_FALSE(ui.TooltipDialog->IsShowing());
    EXPECT_EQ(ui.TopDialog(), nullptr);
    // With no dialog left, the same key opens the question, and the next press closes it again
    // without quitting.
    Key(platform::Key::Escape);
    EXPECT_TRUE(ui.QuitDialog->IsShowing());
    Key(platform::Key::Escape);
    EXPECT_FALSE(ui.QuitDialog->IsShowing()) << "Escape on the question is 'play on'";
    EXPECT_FALSE(hg.Host().Engine().HasQuit());
}

TEST_F(DialogStackTest, ClosedDuringItsPopInEndsClean) {
    game::OptionsDialog& options = *ui.OptionsDialog;
    options.Show();
    hg.Frames(5);
    // These two make sure that the pop-in is still under way; otherwise the Hide below would not
    // test an interrupted one.
    ASSERT_LT(Panel(options).localScale().x, 1.05f);
    ASSERT_LT(Alpha(options), game::BaseDialog::opacityFactor);
    options.Hide();
    // Hide has to end the scale animation and restore the scale to 1 in the same call, as no frame
    // has run yet.
    EXPECT_FALSE(engine::Tweens::IsTweening(Panel(options)));
    EXPECT_FLOAT_EQ(Panel(options).localScale().x, 1);
    EXPECT_EQ(ui.TopDialog(), nullptr);
    // Time enough for an animation or callback left behind by the closed dialog to show itself.
    hg.Frames(30);
    EXPECT_FALSE(options.IsShowing());
    // The next show pops in whole again.
    options.Show();
    EXPECT_FLOAT_EQ(Panel(options).localScale().x, game::BaseDialog::kPopInScale);
    hg.Seconds(0.5);
    EXPECT_FLOAT_EQ(Panel(options).localScale().x, 1);
    EXPECT_FLOAT_EQ(Alpha(options), game::BaseDialog::opacityFactor);
}

TEST_F(DialogStackTest, AForcedUpgradeStaysUpAndOpensOnlyWebPages) {
    ui.ForceUpgradeDialog->Show("Update, please", "https://example.org/mergeverse");
    // The key is used up by the forced dialog: it neither closes it nor falls through to the quit
    // question.
    Key(platform::Key::Escape);
    EXPECT_TRUE(ui.ForceUpgradeDialog->IsShowing());
    EXPECT_FALSE(ui.QuitDialog->IsShowing());
    EXPECT_EQ(ui.ForceUpgradeDialog->MessageText->text, "Update, please");
    ui.ForceUpgradeDialog->UpgradeButton->onClick.Invoke();
    ASSERT_EQ(hg.Urls().opened.size(), 1u);
    EXPECT_EQ(hg.Urls().opened[0], "https://example.org/mergeverse");
    // An address from the server that would start something else is refused.
    ui.ForceUpgradeDialog->Show("", "file:///etc/passwd");
    ui.ForceUpgradeDialog->UpgradeButton->onClick.Invoke();
    // The list keeps the address opened earlier, so a size still at 1 means the second click
    // opened nothing.
    EXPECT_EQ(hg.Urls().opened.size(), 1u);
}

TEST_F(DialogStackTest, TheTooltipShowsItsLocaleTextAndATapAnywhereClosesIt) {
    // The locale id is the tooltip's name with "tooltip-" put in front.
    EXPECT_EQ(game::TooltipDialog::GetTooltipLocaleId("zap"), "tooltip-zap");
    ui.TooltipDialog->ShowString("Zap it");
    EXPECT_EQ(ui.TooltipDialog->DescriptionText->text, "Zap it");
    ui.TooltipDialog->CloseButton->onClick.Invoke();
    EXPECT_FALSE(ui.TooltipDialog->IsShowing());
}

TEST_F(DialogStackTest, AButtonShrinksOnceWhilePressedAndClicksOnlyWhenReleasedOnIt) {
    auto& button = *ui.OptionsButton->GetComponent<game::UIButton>();
    engine::Transform& look = button.targetGraphic->transform();
    // Kept so that the checks hold for whatever scale the scene gives the button.
    const engine::Vec2 rest = look.localScale();
    engine::ui::PointerEventData data;
    // Drops sounds played so far, so the counts below belong to this test's presses alone.
    hg.Audio().Clear();
    button.OnPointerDown(data);
    button.OnPointerDown(data);
    // Shrinking again from the already reduced size would give 0.64 of the rest scale. The press
    // sound is not held back in the same way and plays both times.
    EXPECT_FLOAT_EQ(look.localScale().x, rest.x * 0.8f) << "pressed twice, shrunk once";
    EXPECT_EQ(hg.Audio().Count("ui-click-down"), 2);
    // Dragged off and let go: back to size, no click.
    button.OnPointerExit(data);
    button.OnPointerUp(data);
    EXPECT_FLOAT_EQ(look.localScale().x, rest.x);
    EXPECT_EQ(hg.Audio().Count("ui-click-up"), 0);
    EXPECT_FALSE(ui.OptionsDialog->IsShowing());
    // The click comes before the release here. The button must still return to its rest size, and
    // the dialog opens from the click.
    button.OnPointerDown(data);
    button.OnPointerClick(data);
    button.OnPointerUp(data);
    EXPECT_FLOAT_EQ(look.localScale().x, rest.x);
    EXPECT_EQ(hg.Audio().Count("ui-click-up"), 1);
    EXPECT_TRUE(ui.OptionsDialog->IsShowing());
}

TEST_F(DialogStackTest, NumberKeysPickTheTabsButNotUnderADialog) {
    using TabName = game::BottomTabs::TabName;
    // Opens the objects pane first, so that the first press of 5 has an open tab to put away.
    ui.ShowObjectStore();
    Key(static_cast<platform::Key>('5'));
    EXPECT_EQ(ui.SelectedTabName(), TabName::None) << "the key of the open tab puts it away";
    Key(static_cast<platform::Key>('5'));
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
    // A locked tab (the powers) answers as a tap does, with its hint.
    Key(static_cast<platform::Key>('3'));
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
    // The selected tab alone can't tell an ignored key from a locked tab, so the visible hints are
    // counted as well.
    int hints = 0;
    for (engine::Transform* child : ui.DoodadRoot->children())
        if (child->gameObject().activeSelf() && child->gameObject().name == "TabHint") ++hints;
    EXPECT_EQ(hints, 1);
    ui.HelpDialog->Show();
    // With the dialog closed this press would put the pane away, as the first one did. Still
    // finding Objects selected shows that the key was held back.
    Key(static_cast<platform::Key>('5'));
    EXPECT_EQ(ui.SelectedTabName(), TabName::Objects);
}

// The small pieces the screens are made of.
TEST(ShellPieces, TheDragThresholdGrowsWithTheDisplaysDensityOnly) {
    struct Case {
        int threshold;
        float dpi;
        int expected;
    };
    // The threshold is scaled by dpi / 160, never below its own value, and fractions are dropped:
    // 10 at 480 dpi gives 30, 10 at 120 dpi would give 7.5 and stays 10, and 7 at 250 dpi gives
    // 10.9, so 10.
    for (Case c : {Case{10, 480, 30}, Case{10, 120, 10}, Case{10, 160, 10}, Case{7, 250, 10}})
        EXPECT_EQ(game::EventSystemInit::ScaledDragThreshold(c.threshold, c.dpi), c.expected)
            << c.threshold << " px at " << c.dpi << " dpi";
}

TEST(ShellPieces, RectangleEdgesAnchorsAndTheSafeArea) {
    testsupport::HeadlessGame hg({.recordEveryFrame = false});
    engine::ui::RectTransform& parent = *hg.Game().UIManager->UICanvasRoot;
    engine::GameObject& o =
        hg.Game().gameObject().scene().CreateObjectWith<engine::ui::RectTransform>("Rect", &parent);
    auto& rect = o.transformAs<engine::ui::RectTransform>();
    using game::RectTransformUtils;
    // Anchored to all four corners of the parent, the rectangle's size is the parent's less the
    // offsets: 10 + 20 = 30 in width, 30 + 40 = 70 in height.
    rect.SetAnchors({0, 0}, {1, 1});
    RectTransformUtils::LeftOffset(rect, 10);
    RectTransformUtils::RightOffset(rect, 20);
    RectTransformUtils::TopOffset(rect, 30);
    RectTransformUtils::BottomOffset(rect, 40);
    const engine::Rect r = rect.rect();
    EXPECT_FLOAT_EQ(r.width, parent.rect().width - 30);
    EXPECT_FLOAT_EQ(r.height, parent.rect().height - 70);
    // Moving the anchors alone would change the size, since it is stored relative to them. The
    // helper has to make up for that, and the size from before is compared.
    RectTransformUtils::SetAnchors(rect, {0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(rect.rect().width, r.width) << "the size stays";
    EXPECT_FLOAT_EQ(rect.rect().height, r.height);

    // The lower half of the screen, as anchors.
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // The pixel rectangle is divided by the screen size: the full width gives anchors 0 to 1, and
    // half the height gives 0 to 0.5, counted from the bottom.
    RectTransformUtils::MatchScreenRect(rect, {0, 0, w, h / 2});
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vec2{1, 0.5f}));
}

}  // namespace
