/*
 * Checks how configured rows become localized texts, what lookups of unknown ids return and how
 * placeholders are filled in. The fixture puts three rows into a headless game's configuration and
 * raises the update event. The cases then read the result through the locale manager and the
 * Helpers functions, which share one dictionary.
 */
#include "game/locale/locale_manager.h"

#include <gtest/gtest.h>

#include "game/config/config.h"
#include "game/core/event_manager.h"
#include "game/util/helpers.h"
#include "tests/support/headless_game.h"

namespace {

using game::DialogTrigger;
using game::LocaleContext;

class Locale : public ::testing::Test {
protected:
    void SetUp() override {
        // A reference, so the assignment below replaces the game's own list.
        auto& rows = hg.Game().Config->LocaleConfigList;
        rows = {
            {"tip-1", LocaleContext::Tardigrade, LocaleContext::Player, DialogTrigger::Tap, "A"},
            {"greet", LocaleContext::Player, LocaleContext::None, DialogTrigger::NextButton,
             "Hi {name}, {name}!"},
            {"tip-1", LocaleContext::Player, LocaleContext::None, DialogTrigger::None, "B"},
        };
        hg.Game()
            .EventManager->onConfigUpdated.Raise();  // the dictionary follows the configuration
    }
    // Must stay declared before locale, whose initializer reads from it.
    testsupport::HeadlessGame hg{{.verbose = true}};
    game::LocaleManager& locale = *hg.Game().LocaleManager;
};

TEST_F(Locale, RowsOfOneIdFormOneMultiPartText) {
    EXPECT_EQ(locale.GetString("tip-1"), "A");
    // GetString gave only the first part; Localize joins both with a newline and ignores the
    // default "x".
    EXPECT_EQ(game::Helpers::Localize("tip-1", "x"), "A\nB");
    auto element = locale.GetLocaleElement("tip-1", std::nullopt);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Speaker, LocaleContext::Tardigrade);  // the first row's
    EXPECT_EQ(element->Observer, LocaleContext::Player);
    EXPECT_EQ(element->NextTrigger, DialogTrigger::Tap);
    EXPECT_EQ(element->Texts, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(locale.GetContext("tip-1"), LocaleContext::Tardigrade);
    EXPECT_TRUE(locale.StringExists("greet"));
}

TEST_F(Locale, UnknownIdsFallBackToTheDefaultWithAWarning) {
    hg.Log().Clear();
    EXPECT_EQ(game::Helpers::Localize("nope", "Hello"), "Hello");
    EXPECT_EQ(locale.GetString("nope"), "");
    // One warning from Localize and one from GetString, counted before the element lookups below
    // run.
    EXPECT_EQ(hg.Log().Count("Missing locale string with id: nope"), 2);
    EXPECT_FALSE(locale.GetLocaleElement("nope", std::nullopt));
    auto fallback = locale.GetLocaleElement("nope", std::string("Hey"));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->Speaker, LocaleContext::Null);
    EXPECT_EQ(fallback->Text(), "Hey");
    EXPECT_EQ(locale.GetContext("nope"), LocaleContext::Null);
    EXPECT_FALSE(locale.StringExists("nope"));
}

TEST_F(Locale, PlaceholdersAreReplacedByTheValueText) {
    std::string text = game::Helpers::Localize("greet");
    EXPECT_EQ(game::Helpers::LocalizeReplace(text, "name", "Ada"), "Hi Ada, Ada!");
    // A placeholder with another name stays as written, so {k} survives.
    EXPECT_EQ(game::Helpers::LocalizeReplace("{n} x {k}", "n", 3), "3 x {k}");
    EXPECT_EQ(game::Helpers::LocalizeReplace("{n}", "n", 2.5), "2.5");
    // An empty value still replaces, removing both placeholders.
    EXPECT_EQ(game::Helpers::LocalizeReplace("{n}{n}", "n", ""), "");
}

}  // namespace
