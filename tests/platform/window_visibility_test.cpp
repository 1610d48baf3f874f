#include "platform/window_visibility.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::WindowVisibility;
using C = WindowVisibility::Change;
using T = platform::PlatformEvent::Type;

TEST(WindowVisibility, OnlyLeavingTheScreenPausesAndComingBackUnpausesOnce) {
    struct Case {
        const char* what;
        std::vector<std::vector<C>> polls;  // the changes read by each poll
        std::vector<T> notifications;
    };
    const std::vector<Case> cases = {
        {"a new window, hidden and shown while it is made",
         {{C::Shown, C::Hidden, C::Shown, C::Restored}},
         {}},
        {"minimised and restored", {{C::Minimised}, {C::Restored}}, {T::Pause, T::Unpause}},
        {"minimised by unmapping (X11)",
         {{C::Minimised, C::Hidden}, {C::Shown, C::Restored}},
         {T::Pause, T::Unpause}},
        {"restored without being shown",
         {{C::Hidden, C::Minimised}, {C::Restored}},
         {T::Pause, T::Unpause}},
        {"hidden and shown", {{C::Hidden}, {}, {C::Shown}}, {T::Pause, T::Unpause}},
        {"a second minimise is not news",
         {{C::Minimised}, {C::Minimised}, {C::Restored}, {C::Restored}},
         {T::Pause, T::Unpause}},
        {"on screen again, but still in the background",
         {{C::Background}, {C::Minimised}, {C::Restored}, {C::Foreground}},
         {T::Pause, T::Unpause}},
    };
    for (const Case& c : cases) {
        WindowVisibility visibility;
        std::vector<T> got;
        for (const std::vector<C>& poll : c.polls) {
            for (C change : poll) visibility.Apply(change);
            if (auto type = visibility.TakeChange()) got.push_back(*type);
        }
        EXPECT_EQ(got, c.notifications) << c.what;
    }
}

}  // namespace
