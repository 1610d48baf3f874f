/*
 * Plays a scripted game session and then reads the events it recorded through the events tool, so
 * the writer and the reader are tested against each other. The game must end before the tool runs,
 * and every query after that works on the same data folder. The first query checks the order and
 * properties of the events, and the later ones check filtering by name, counting and JSON output.
 * Two last runs cover the tool's failure statuses.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/host/game_host.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A scripted session: an unlock, a watched advert, a failed one and a
// rating. The event file then holds those events in their order with their
// properties, and the tool prints and filters it.
TEST(MergeverseEvents, AScriptedSessionsEventsArriveInOrderAndTheToolFiltersThem) {
    testsupport::TempDir dir;
    const std::string data = dir.File("data");
    const std::string script = dir.File("session.txt");
    // The steps are in the order of the events expected below. "ad fail" stands before the "ad
    // show" that it makes fail, whereas "ad watch" follows the advert it completes. The review
    // dialog yields two events, the rating and the feedback.
    std::ofstream(script) << "hold StoreItem0/PurchaseButton 2\n"
                             "seconds 25\n"
                             "hold StoreItem0/PurchaseButton 2\n"
                             "seconds 45\n"
                             "tap StoreItem1/PurchaseButton\n"
                             "frames 10\n"
                             "tap UnlockButton\n"
                             "frames 600\n"
                             "expect store(1).State != Locked\n"
                             "ad show IdleIncome2x\n"
                             "ad watch\n"
                             "seconds 1.2\n"
                             "ad fail\n"
                             "ad show OfferAutoMerge\n"
                             "dialog review\n"
                             "tap Star4\n"
                             "tap SubmitButton\n"
                             "suspend\n";
    testsupport::ProgramRun game = testsupport::RunProgram(
        MV_GAME_BINARY,
        {"--headless", "--no-tutorial", "--seed", "7", "--data-dir", data, "--script", script});
    ASSERT_EQ(game.status, 0) << game.err;

    struct stat st {};
    // The path comes from the game's own host code, so the test follows if the file is renamed or
    // moved.
    const std::string file = host::GameHost::EventFilePath(data);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits. 0600 lets the
    // owner read and write and gives nobody else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    testsupport::ProgramRun all =
        testsupport::RunProgram(MV_EVENTS_TOOL_BINARY, {"--data-dir", data, "--type", "event"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::vector<std::string> names;
    for (const std::string& line : Lines(all.out)) {
        // "TIME  TYPE  NAME  key=value ..."
        std::istringstream words(line);
        std::string time, type, name;
        // Extraction skips runs of blanks, so the double spaces between columns do no harm. The
        // key=value part is left unread.
        words >> time >> type >> name;
        names.push_back(name);
    }
    const std::vector<std::string> expected = {"return_from_idle",      "new_object_unlocked",
                                               "video_ad_rewarded",     "video_ad_error",
                                               "star_rating_submitted", "feedback_submitted"};
    // Comparing the whole list makes an extra, missing or swapped event fail, which separate
    // searches would not.
    EXPECT_EQ(names, expected) << all.out;
    // The searches include the two blanks between columns, so they also fix the layout of the
    // printed line.
    EXPECT_NE(all.out.find("new_object_unlocked  object_id=1"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("video_ad_rewarded  ad_placement=IdleIncome2x  success=true"),
              std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find("star_rating_submitted  rating=4"), std::string::npos) << all.out;

    testsupport::ProgramRun count = testsupport::RunProgram(
        MV_EVENTS_TOOL_BINARY,
        {"--data-dir", data, "--name", "video_ad_error", "--name", "ad_view_1", "--count"});
    // Repeated --name options widen the filter: one video_ad_error and one ad_view_1 make 2. No
    // ad_view_1 appears in the list above because --type event left it out there, and this query
    // sets no type.
    EXPECT_EQ(count.out, "2\n") << count.err;
    testsupport::ProgramRun json = testsupport::RunProgram(
        MV_EVENTS_TOOL_BINARY, {"--data-dir", data, "--name", "video_ad_error", "--json"});
    // parse accepts a single JSON value and throws on anything after it, so this also requires
    // that exactly one record matches.
    nlohmann::json record = nlohmann::json::parse(json.out);
    EXPECT_EQ(record["properties"]["error_message"],
              "Display failed: the advert could not be shown");
    // Agrees with the unlock of object_id=1 earlier in the session: the record carries the
    // player's state along with its own properties.
    EXPECT_EQ(record["user_properties"]["highest_ever_object_unlocked"], 1);
    EXPECT_EQ(record["event_id"].get<std::string>().size(), 36u);

    // A data folder that does not exist gives 1, while an unknown option gives 2, so a caller can
    // tell missing data from a wrong command line.
    EXPECT_EQ(
        testsupport::RunProgram(MV_EVENTS_TOOL_BINARY, {"--data-dir", dir.File("none")}).status, 1);
    EXPECT_EQ(testsupport::RunProgram(MV_EVENTS_TOOL_BINARY, {"--bogus"}).status, 2);
}

}  // namespace
