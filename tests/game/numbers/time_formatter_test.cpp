/*
 * Checks the two ways TimeFormatter writes a number of seconds: as a clock text, and as one value
 * with its unit in a long, medium and short form.
 */
#include "game/numbers/time_formatter.h"

#include <gtest/gtest.h>

namespace {

using game::TimeFormatter;

TEST(TimeFormatter, HoursMinutesSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours appear only when needed and never roll over into days: 90061 s is 25:01:01. Fractions
    // of a second are cut, so 59.9 shows as 59.
    const Case cases[] = {{0, "00:00"},       {5, "00:05"},        {65, "01:05"},
                          {3605, "01:00:05"}, {90061, "25:01:01"}, {360000 + 59.9, "100:00:59"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeFormatter::FormatDurationHMS(c.seconds), c.text) << c.seconds;
}

TEST(TimeFormatter, OneWordFormsGiveEachThresholdToTheSmallerUnit) {
    struct Case {
        double seconds;
        const char* word;
        const char* medium;
        const char* shortForm;
    };
    // Exactly 60 stays in seconds; 61 is 1.017 minutes and shows as 1. Two significant digits are
    // kept, so 200 days turns into 2e+02.
    const Case cases[] = {
        {45, "45 seconds", "45 sec", "45s"},
        {60, "60 seconds", "60 sec", "60s"},
        {61, "1 minutes", "1 min", "1m"},
        {90, "1.5 minutes", "1.5 min", "1.5m"},
        {3600, "60 minutes", "60 min", "60m"},
        {5400, "1.5 hours", "1.5 hr", "1.5h"},
        {86400, "24 hours", "24 hr", "24h"},
        {100000, "1.2 days", "1.2 day", "1.2d"},
        {200 * 86400.0, "2e+02 days", "2e+02 day", "2e+02d"},
        {0.5, "0.5 seconds", "0.5 sec", "0.5s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeFormatter::FormatDurationOneWord(c.seconds), c.word);
        EXPECT_EQ(TimeFormatter::FormatDurationOneWordMedium(c.seconds), c.medium);
        EXPECT_EQ(TimeFormatter::FormatDurationOneWordShort(c.seconds), c.shortForm);
    }
}

}  // namespace
