/*
 * Drives buttons with simulated pointer input and counts the clicks that come out. The fixture
 * builds a canvas with one button and runs a frame; each test then presses, moves and releases
 * through the harness, whose points are measured from the canvas centre. The last test pushes raw
 * window pixels to the backend instead, to cover the mapping into the canvas. Results are read
 * from click counters, the pressed state and the tint of the button's graphic.
 */
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::UIBuilder;

struct Clicks {
    int count = 0;
    void Watch(Button& b) {
        // The listener keeps a pointer to this counter, so the counter must stay at its address
        // for as long as the button may still be clicked.
        b.onClick.AddListener([this] { ++count; });
    }
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        canvas = &ui.CreateCanvas("HUD");
        button = &ui.CreateButton("Buy", canvas->transform(), "Buy", nullptr, Color::White(),
                                  {0, 0}, {300, 120});
        clicks.Watch(*button);
        h.Frames(1);
    }
    // Declared first because the builder below is constructed from its scene.
    testsupport::RenderHarness h;
    UIBuilder ui;
    engine::ui::Canvas* canvas = nullptr;
    Button* button = nullptr;
    Clicks clicks;
};

TEST_F(ButtonTest, ATapClicksOnceAndShowsThePressedLookMeanwhile) {
    h.Down({10, 10});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->targetGraphic->tint, button->colors.pressedColor);
    // Released a little away from the press but still on the button, which counts as a click.
    h.Up({12, 8});
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, PressedDraggedOffAndReleasedDoesNotClick) {
    h.Down({0, 0});
    // Still inside: the button is 300 wide around the centre, so it reaches x = 150.
    h.Move({100, 0});
    h.Move({400, 300});  // off the button: the pointer has left it
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NE(button->targetGraphic->tint, button->colors.pressedColor);
    h.Up({400, 300});
    EXPECT_EQ(clicks.count, 0);

    // Back on it before the release still clicks: it is the same press.
    h.Down({0, 0});
    h.Move({400, 300});
    h.Move({20, 0});
    EXPECT_TRUE(button->IsPressed());
    h.Up({20, 0});
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(ButtonTest, APressThatStartsElsewhereIsNoClick) {
    h.Down({400, 300});
    h.Move({0, 0});
    h.Up({0, 0});
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(ButtonTest, ThatCannotBeUsedDoesNotClickButStillCatchesThePointer) {
    Button& behind = ui.CreateButton("Behind", canvas->transform(), "", nullptr, Color::White(),
                                     {0, 0}, {600, 600});
    behind.transform().SetAsFirstSibling();  // drawn first, so under the button
    Clicks behindClicks;
    behindClicks.Watch(behind);
    h.Frames(1);

    button->SetInteractable(false);
    h.Down({0, 0});
    h.Up({0, 0});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(behindClicks.count, 0);
    EXPECT_EQ(button->targetGraphic->tint, button->colors.disabledColor);

    // Made usable again, so that only the group can be what blocks the next tap.
    button->SetInteractable(true);
    auto& group = button->gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.interactable = false;
    h.Down({0, 0});
    h.Up({0, 0});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(behindClicks.count, 0);

    // A group that lets the pointer through hands the tap to what lies behind.
    group.interactable = true;
    group.blocksRaycasts = false;
    h.Down({0, 0});
    h.Up({0, 0});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(behindClicks.count, 1);
}

TEST_F(ButtonTest, TheTopmostElementTakesThePointerAcrossCanvases) {
    // A later sibling draws on top; a canvas sorted in front beats both.
    Button& cover = ui.CreateButton("Cover", canvas->transform(), "", nullptr, Color::White(),
                                    {100, 0}, {300, 120});
    Clicks coverClicks;
    coverClicks.Watch(cover);
    h.Frames(1);
    // The button spans x from -150 to 150 and the cover from -50 to 250. At -100 there is only the
    // button; at 50 they overlap and the later sibling wins.
    h.Down({-100, 0});
    h.Up({-100, 0});
    h.Down({50, 0});
    h.Up({50, 0});
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(coverClicks.count, 1);

    // Order 10 puts this canvas in front, and its button fills 1080 x 1920, so a tap that reached
    // the first button before now stops here.
    engine::ui::Canvas& dialogs = ui.CreateCanvas("Dialogs", engine::SortingLayers::kDefault, 10);
    Button& ok = ui.CreateButton("Ok", dialogs.transform(), "", nullptr, Color::White(), {0, 0},
                                 {1080, 1920});
    Clicks okClicks;
    okClicks.Watch(ok);
    h.Frames(1);
    h.Down({-100, 0});
    h.Up({-100, 0});
    EXPECT_EQ(okClicks.count, 1);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_TRUE(engine::ui::EventSystem::current()->IsPointerOverUI({10, 10}));
}

TEST_F(ButtonTest, WindowPixelsMapThroughTheLetterbox) {
    // A wide window: the canvas sits in the middle third, scaled down.
    h.Backend().SetWindowSize({1280, 720});
    h.Frames(1);
    // Window pixels per canvas unit: the height of 1920 units fits into 720 pixels, giving 0.375.
    // The canvas is then 1080 * 0.375 = 405 pixels wide, centred in 1280.
    const float ppu = 720.0f / 1920.0f;
    auto tapAt = [&](float x, float y) {
        platform::PlatformEvent e;
        e.type = platform::PlatformEvent::Type::PointerDown;
        e.x = x;
        e.y = y;
        h.Backend().Push(e);
        e.type = platform::PlatformEvent::Type::PointerUp;
        // Press and release are both queued before the frame runs, so the click must come through
        // even when they arrive together.
        h.Backend().Push(e);
        h.Frames(1);
    };
    tapAt(640 + 140 * ppu, 360 - 50 * ppu);  // inside the 300 x 120 button
    EXPECT_EQ(clicks.count, 1);
    // The right edge is at 640 + 150 * 0.375 = 696.25 pixels; this tap lands at 700. Unscaled
    // pixels would put it well inside the button.
    tapAt(640 + 160 * ppu, 360);  // just right of it
    EXPECT_EQ(clicks.count, 1);
}

}  // namespace
