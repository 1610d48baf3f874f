/*
 * Feeds the script language plain text and hand-made values, without starting a game. Parse either
 * returns a script, holding run-wide settings and a list of commands, or returns nothing and fills
 * the error string. Compare takes a Value, an operator and the wanted text as written, and answers
 * true or false, with the same kind of error string for comparisons that make no sense. The tests
 * meet these two halves separately: one script that must parse, a table that must not, then
 * comparisons by kind of value.
 */
#include <gtest/gtest.h>

#include "apps/script/script.h"
#include "apps/script/state_query.h"

namespace {

using script::Command;

TEST(ScriptLanguage, ReadsEveryCommandAndSkipsComments) {
    std::string error;
    auto s = script::Parse(
        "network real\n"
        "clock +60\n"
        "# setting up\n"
        "frames 120   # two seconds\n"
        "seconds 2.5\n"
        "tap Store/Item0/BuyButton\n"
        "hold Store/Item0/BuyButton 3\n"
        "drag 540 900 TO 300 400.5 OVER 0.5\n"
        "drag object(3) TO object(3,1) OVER 1\n"
        "suspend\nresume\nclock +7200\n"
        "expect PlayerData.Energy > 1e3\n"
        "expect store(1).State == ZapCharging\n"
        "dump\nscreenshot out.png\n"
        "echo two # words\n"
        "quit\n",
        &error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->realNetworkTime);
    EXPECT_EQ(s->clockAtStart, 60) << "a leading clock step moves the start of the run";
    // Of the 18 lines, network, the leading clock and the pure comment become no command, which
    // leaves 15 and puts "frames 120" at index 0.
    ASSERT_EQ(s->commands.size(), 15u);
    EXPECT_EQ(s->commands[5].fromObject.id, 3);
    EXPECT_EQ(s->commands[5].toObject.index, 1);
    // An end given as coordinates has object id -1, which tells it apart from an object(...) end.
    EXPECT_EQ(s->commands[4].fromObject.id, -1);
    EXPECT_EQ(s->commands[0].kind, Command::Kind::Frames);
    EXPECT_EQ(s->commands[0].frames, 120);
    // Lines count from 1 and include those that yield no command, so messages match what an editor
    // shows.
    EXPECT_EQ(s->commands[0].line, 4);
    EXPECT_EQ(s->commands[4].toY, 400.5f);
    EXPECT_EQ(s->commands[4].seconds, 0.5);
    // Once a command has come before it, a clock step stays in the list and runs in its turn.
    EXPECT_EQ(s->commands[8].seconds, 7200);
    EXPECT_EQ(s->commands[9].path, "PlayerData.Energy");
    EXPECT_EQ(s->commands[9].op, ">");
    // The right-hand side stays as written; turning "1e3" into a number is left to the comparison.
    EXPECT_EQ(s->commands[9].value, "1e3");
    EXPECT_EQ(s->commands[13].name, "two # words") << "echo keeps its whole text";

    // Lines of nothing but white space of any kind are blank.
    s = script::Parse("\v\n \f \nframes 1\n", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->commands.size(), 1u);
}

TEST(ScriptLanguage, NamesTheLineAndTheMistake) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text holds one mistake, and 5184001 and 3601 lie just one past the limits named in the
    // messages.
    const Case cases[] = {
        {"frames 1\nframes 1.5\n", "line 2: frames takes a whole number"},
        {"jump 3\n", "line 1: unknown command 'jump'"},
        {"expect PlayerData.Energy ~ 3\n", "unknown operator '~'"},
        {"expect PlayerData.Energy >\n", "expect takes a path"},
        {"drag 1 2 3 4 OVER 1\n", "drag takes two ends"},
        {"drag object(x) TO 1 2 OVER 1\n", "drag takes two ends"},
        {"clock 60\n", "clock +SECONDS"},
        {"clock +-60\n", "clock +SECONDS"},
        {"drag +-1 0 TO 1 1 OVER 1\n", "drag takes two ends"},
        {"frames 1\nnetwork real\n", "network must come before"},
        {"hold X 0\n", "hold takes an element"},
        // Counts and durations that would overflow or never end.
        {"frames 1e30\n", "frames takes a whole number of frames from 0 to 5184000"},
        {"frames 99999999999999999999\n", "frames takes a whole number"},
        {"frames 5184001\n", "frames takes a whole number"},
        {"frames -1\n", "frames takes a whole number"},
        {"frames 1e3\n", "frames takes a whole number"},
        {"seconds 1e30\n", "seconds takes a number of game seconds from 0 to 3600"},
        {"seconds 3601\n", "seconds takes a number"},
        {"hold X 1e9\n", "hold takes an element"},
        {"drag 0 0 TO 1 1 OVER 1e30\n", "drag takes two ends"},
        {"drag object(99999999999) TO 1 2 OVER 1\n", "drag takes two ends"},
        {"power fire 3\n", "power takes fire SLOT or skip SLOT gems|video"},
        {"power skip 0\n", "power takes fire SLOT"},
        {"power skip 0 coins\n", "power takes fire SLOT"},
        {"power fire\n", "power takes fire SLOT"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(script::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ScriptLanguage, ComparesNumbersNamesTextsAndFlags) {
    script::Value number;
    number.kind = script::Value::Kind::Number;
    number.number = 4;
    // An enum value carries both its number and its name: 4 >= 3 goes by the number, ==
    // ZapCharging by the name.
    number.text = "ZapCharging";
    std::string error;
    EXPECT_TRUE(script::Compare(number, ">=", "3", &error));
    EXPECT_FALSE(script::Compare(number, "<", "4", &error));
    EXPECT_TRUE(script::Compare(number, "==", "ZapCharging", &error));
    // A name has no order, so this is false because of an error, unlike 4 < 4 above.
    EXPECT_FALSE(script::Compare(number, "<", "Normal", &error));
    EXPECT_NE(error.find("not a number"), std::string::npos);

    script::Value text;
    text.kind = script::Value::Kind::Text;
    text.text = "a b";
    // The quotes only delimit the text in the script and are not part of what is compared.
    EXPECT_TRUE(script::Compare(text, "==", "\"a b\"", &error));
    // By alphabet "a b" would come after "a"; false shows that texts are not ordered.
    EXPECT_FALSE(script::Compare(text, ">", "a", &error));

    // A Value left as constructed stands for nothing found: it equals "none" and fails an
    // ordering.
    script::Value missing;
    EXPECT_TRUE(script::Compare(missing, "==", "none", &error));
    EXPECT_FALSE(script::Compare(missing, ">", "0", &error));
}

}  // namespace
