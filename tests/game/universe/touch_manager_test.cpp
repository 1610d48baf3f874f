/*
 * Plays whole presses through the touch manager and checks that a release reads as a tap only when
 * neither the release nor a position held before it lay too far from where the press began.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/universe/touch_manager.h"
#include "tests/game/universe/drag_fixture.h"

namespace {

using engine::Vec2;
using universetest::DragTest;

TEST_F(DragTest, ATouchIsATapUnlessItMovedFartherThanTheThresholdWhileDown) {
    game::TouchManager& touch = *g.TouchManager;
    struct Case {
        const char* name;
        std::vector<Vec2> moves;  // positions while down, after going down at the origin
        Vec2 release;
        bool tap;
    };
    const Case cases[] = {
        {"held still", {{0, 0}}, {0, 0}, true},
        {"a wobble of 10 pixels", {{10, 0}, {0, 8}}, {6, 0}, true},
        {"dragged away and back", {{30, 0}, {0, 0}}, {0, 0}, false},
        {"let go far away", {{5, 0}}, {0, 40}, false},
    };
    // The cases share one touch manager, so each has to end with the finger up and its tap already
    // read before the next press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down({0, 0});
        EXPECT_TRUE(touch.IsTouchDown());
        for (Vec2 m : c.moves) {
            Move(m);
            EXPECT_FALSE(touch.HasTapped());
        }
        Up(c.release);
        EXPECT_FALSE(touch.IsTouchDown());
        EXPECT_EQ(touch.HasTapped(), c.tap);
        EXPECT_FALSE(touch.HasTapped()) << "reading the tap consumes it";
        Frames(1);
    }
}

}  // namespace
