/*
 * Runs the desktop notifier against a private session bus, reading back the calls that arrived
 * there, and then against an address where no bus listens. Flush comes before the log, the counts
 * or the warnings are read, so that the calls made so far are settled.
 */
#include "platform/dbus_notifier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/private_session_bus.h"

namespace {

TEST(DbusNotifier, ShowsOnThePrivateBusWithTitleBadgeAndSenderAndClosesWhatItShowed) {
    std::string why;
    auto bus = testsupport::PrivateSessionBus::Start(&why);
    if (!bus) GTEST_SKIP() << why;
    std::vector<std::string> warnings;
    platform::DbusNotifier notifier("Mergeverse",
                                    [&](const std::string& w) { warnings.push_back(w); });
    ASSERT_TRUE(notifier.Show({"Ready to unlock Helium nucleus!", "", 1}));
    notifier.Flush();
    EXPECT_EQ(notifier.ShownCount(), 1);
    std::string log = bus->CallLog();
    // The arguments in order are the sender, the id to replace (0 for a new notification), the
    // icon, the title and the text.
    EXPECT_NE(log.find("Notify \"Mergeverse\" 0 \"\" \"Ready to unlock Helium nucleus!\" \"\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("x-mergeverse-badge"), std::string::npos) << log;
    EXPECT_EQ(log.find("CloseNotification"), std::string::npos);

    notifier.CloseAll();
    notifier.Flush();
    // The 1 is the id expected for the notification shown above, so the close is tied to it.
    EXPECT_NE(bus->CallLog().find("CloseNotification 1"), std::string::npos) << bus->CallLog();
    EXPECT_TRUE(warnings.empty());
}

// No bus at all: the first call says so once, later ones are refused at
// once and say nothing more.
TEST(DbusNotifier, WithNoSessionBusItSaysSoOnceAndRefusesTheRest) {
    // The pointer from getenv may go stale once setenv runs, so the value is copied; afterwards
    // the pointer only tells set from unset.
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string saved = previous != nullptr ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mergeverse-test-bus", 1);
    std::vector<std::string> warnings;
    {
        // The inner block ends the notifier before the environment is put back and the warnings
        // are counted.
        platform::DbusNotifier notifier("Mergeverse",
                                        [&](const std::string& w) { warnings.push_back(w); });
        notifier.Show({"one", "", 1});
        notifier.Flush();
        EXPECT_TRUE(notifier.Unavailable());
        EXPECT_FALSE(notifier.Show({"two", "", 1}));
        notifier.CloseAll();
        notifier.Flush();
        EXPECT_EQ(notifier.ShownCount(), 0);
    }
    if (previous != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No desktop notifications"), std::string::npos) << warnings[0];
}

}  // namespace
