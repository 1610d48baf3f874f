/*
 * Drives UI controls the way a player would: pointer presses and platform events go into a render
 * harness, frames run, and the tests read back the controls' state and what their listeners heard.
 * The fixture holds the harness, a builder working on its scene, and the canvas the controls hang
 * under. Each test runs a frame after building, before it sends input or reads a layout. Positions
 * are in canvas units, with the origin in the middle and y pointing up.
 */
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::UIBuilder;

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : ui(h.Scene()) {
        h.Scene().FinishLoading();
        canvas = &ui.CreateCanvas("HUD");
    }
    void Type(const std::string& text) {
        platform::PlatformEvent e;
        e.type = platform::PlatformEvent::Type::TextInput;
        e.text = text;
        h.Backend().Push(e);
        h.Frames(1);
    }
    // Queues the press and the release before the single frame runs, so one call is one complete
    // keystroke handled within that frame.
    void Key(platform::Key key) {
        platform::PlatformEvent e;
        e.type = platform::PlatformEvent::Type::KeyDown;
        e.key = key;
        h.Backend().Push(e);
        e.type = platform::PlatformEvent::Type::KeyUp;
        h.Backend().Push(e);
        h.Frames(1);
    }
    // Must stay declared above ui: members are constructed in declaration order, and ui is built
    // from this harness's scene.
    testsupport::RenderHarness h;
    UIBuilder ui;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ASliderTakesItsValueFromThePointer) {
    auto& slider = ui.CreateSlider("Volume", canvas->transform(), nullptr, nullptr, Color::White(),
                                   Color::White(), {0, 0}, {400, 40});
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    h.Frames(1);
    // The slider is 400 wide and centred on 0, so it spans -200 to 200. The point -100 lies 100 /
    // 400 = 0.25 along, which is 2.5 in the range 0 to 10.
    h.Down({-100, 0});  // a quarter of the way
    EXPECT_NEAR(slider.value(), 2.5f, 1e-3);
    h.Move({100, 0});
    h.Move({900, 0});  // dragging past the end stops at the maximum
    h.Up({900, 0});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // One report each for 2.5, 7.5 and 10. Letting go where the last move ended adds none.
    EXPECT_EQ(heard.size(), 3u);
    auto* fill = slider.fillRect->transform().parent();
    EXPECT_FLOAT_EQ(slider.fillRect->transformAs<engine::ui::RectTransform>().rect().width,
                    static_cast<engine::ui::RectTransform*>(fill)->rect().width);
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
}

TEST_F(ControlsTest, AToggleFlipsOnEachTap) {
    auto& toggle = ui.CreateToggle("Sound", canvas->transform(), nullptr, nullptr, {0, 0}, 80);
    int changes = 0;
    toggle.onValueChanged.AddListener([&](bool) { ++changes; });
    h.Frames(1);
    h.Down({0, 0});
    h.Up({0, 0});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic->enabled());
    h.Down({0, 0});
    h.Up({0, 0});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic->enabled());
    // A tap reports once, not once for the press and again for the release.
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, AnInputFieldTakesTypedTextWhileFocused) {
    auto& field = ui.CreateInputField("Name", canvas->transform(), nullptr, "Your name", {0, 200},
                                      {600, 100});
    field.characterLimit = 6;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    h.Frames(1);
    Type("ignored");  // not focused yet
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.placeholder->enabled());

    h.Down({0, 200});
    h.Up({0, 200});
    ASSERT_TRUE(field.isFocused());
    Type("Zo\xc3\xab");  // Zoë
    Type("\x01y");       // control characters never get in
    EXPECT_EQ(field.text(), "Zo\xc3\xaby");
    EXPECT_EQ(field.textComponent->text, "Zo\xc3\xaby");
    EXPECT_FALSE(field.placeholder->enabled());
    // Four characters are in and the limit is 6, so only the first two of these fit.
    Type("-long name");
    EXPECT_EQ(field.text(), "Zo\xc3\xaby-l");  // six characters, the ë counting as one
    // Takes off the l, the hyphen and the y, leaving the two-byte character last.
    for (int i = 0; i < 3; ++i) Key(platform::Key::Backspace);
    EXPECT_EQ(field.text(), "Zo\xc3\xab");
    Key(platform::Key::Backspace);
    EXPECT_EQ(field.text(), "Zo");  // the two bytes of ë went together
    Key(platform::Key::Return);
    EXPECT_FALSE(field.isFocused());
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], "Zo");

    // A tap elsewhere ends the edit too.
    h.Down({0, 200});
    h.Up({0, 200});
    ASSERT_TRUE(field.isFocused());
    // The field covers y 150 to 250, so this tap misses it.
    h.Down({0, -600});
    h.Up({0, -600});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(ControlsTest, ASafeAreaKeepsItsRectangleClearOfTheInsets) {
    engine::ui::RectTransform& area = ui.CreateStretched("Safe", canvas->transform());
    area.gameObject().AddComponent<engine::ui::SafeArea>();
    h.Frames(1);
    EXPECT_EQ(area.rect().Size(), (Vec2{1080, 1920}));
    engine::Screen::SetSafeAreaInsets(0, 60, 0, 120);  // a notch on top, a bar below
    h.Frames(1);
    EXPECT_FLOAT_EQ(area.rect().height, 1920 - 180);
    EXPECT_FLOAT_EQ(area.WorldBounds().yMax(), 960 - 120);
    // The insets are static, not part of the fixture, so they would carry over into later tests.
    // The checks above are EXPECTs, which don't return early and skip this reset.
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
}

}  // namespace
