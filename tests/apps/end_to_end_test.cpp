#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

const std::string kScripts = std::string(MV_TEST_SOURCE_DIR) + "/tests/fixtures/scripts/";

// The game-state lines a scripted run printed with `dump`.
std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
    return dumps;
}

// Plays one of the fixture scripts headless with seed 7 on the data in
// `dataDir`; a new game starts without the tutorials unless `tutorial`.
testsupport::ProgramRun Play(const std::string& dataDir, const std::string& script,
                             bool tutorial = false) {
    std::vector<std::string> args = {"--headless", "--seed",         "7", "--data-dir", dataDir,
                                     "--script",   kScripts + script};
    if (!tutorial) args.insert(args.begin() + 1, "--no-tutorial");
    return testsupport::RunProgram(MV_GAME_BINARY, args);
}

TEST(EndToEnd, ANewPlayersFirstSessionIsThereTwoHoursLaterWithItsIdleIncome) {
    testsupport::TempDir dir;
    // The player follows the introduction, then leaves in the middle of it.
    testsupport::ProgramRun first = Play(dir.Path(), "first_session_tutorial.mvs", true);
    ASSERT_EQ(first.status, 0) << first.err;
    testsupport::ProgramRun second = Play(dir.Path(), "two_hours_later.mvs", true);
    ASSERT_EQ(second.status, 0) << second.err;

    std::vector<json> before = Dumps(first.out);
    std::vector<json> after = Dumps(second.out);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    const json& left = before[0];
    const json& back = after[0];

    // Objects and store as they were (the save's keys: b objects, d store).
    EXPECT_FALSE(left["b"].empty());
    EXPECT_EQ(back["b"], left["b"]);
    EXPECT_EQ(back["d"], left["d"]);
    // The introduction waits at the step the player left it (a: TutorialState).
    EXPECT_EQ(left["a"]["a"], 31) << "WaitForMerges";
    EXPECT_EQ(back["a"]["a"], left["a"]["a"]);

    // Two hours of idle income at the rate the first session left with,
    // offered (f: unclaimed) and not yet paid; the script then collects it.
    double rate = left["a"]["e"].get<double>();
    ASSERT_GT(rate, 0);
    EXPECT_NEAR(back["a"]["f"].get<double>(), rate * 7200, rate * 2)
        << "two hours of income, give or take a second";
    EXPECT_NEAR(back["a"]["g"].get<double>(), 7200, 2);
    EXPECT_NEAR(back["a"]["d"].get<double>(), left["a"]["d"].get<double>(), rate)
        << "nothing paid before the player collects";
}

TEST(EndToEnd, IdleIncomeIsCollectedThroughEachOfItsThreeButtons) {
    testsupport::TempDir dir;
    testsupport::ProgramRun run = Play(dir.Path(), "idle_income_claims.mvs");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::vector<json> dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["a"]["f"], 0) << "nothing left unclaimed";
}

TEST(EndToEnd, ASeededScriptPlaysTheSameWhereverTheDataLives) {
    // Nothing may depend on where things sit in memory, and a longer data
    // path moves everything the game allocates.
    testsupport::TempDir dir;
    std::vector<json> runs;
    for (const std::string& data : {dir.File("a"), dir.File(std::string(120, 'b'))}) {
        testsupport::ProgramRun run = Play(data, "first_session.mvs");
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<json> dumps = Dumps(run.out);
        ASSERT_EQ(dumps.size(), 1u);
        dumps[0]["a"].erase("ap");  // the player's id is new in every game
        runs.push_back(dumps[0]);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// The `script` blocks of the Examples section of docs/scripting.md, in order.
std::vector<std::string> DocumentedExamples() {
    std::string doc =
        platform::ReadFile(std::string(MV_TEST_SOURCE_DIR) + "/docs/scripting.md").value_or("");
    std::vector<std::string> blocks;
    size_t at = doc.find("\n## Examples");
    if (at == std::string::npos) return blocks;
    std::istringstream in(doc.substr(at));
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside && line == "```script") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
}

TEST(EndToEnd, TheDocumentedExamplesPlayAsWritten) {
    std::vector<std::string> examples = DocumentedExamples();
    ASSERT_GE(examples.size(), 3u)
        << "the Examples section of docs/scripting.md lost its script blocks";
    testsupport::TempDir dir;
    std::string data;
    for (size_t i = 0; i < examples.size(); ++i) {
        const std::string& text = examples[i];
        // "# run 2" and later carry on with the data of the block before.
        bool laterRun = text.rfind("# run ", 0) == 0 && text.rfind("# run 1", 0) != 0;
        if (!laterRun || data.empty()) data = dir.File("data" + std::to_string(i));
        std::string file = dir.File("example" + std::to_string(i) + ".mvs");
        std::ofstream(file) << text;
        // Screenshots land in the folder the program runs in.
        testsupport::ProgramRun run = testsupport::RunProgram(
            MV_GAME_BINARY,
            {"--headless", "--no-tutorial", "--seed", "7", "--data-dir", data, "--script", file},
            "", dir.Path());
        EXPECT_EQ(run.status, 0) << "example " << i + 1 << ":\n" << text << run.err;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("first-merge.png")));
}

TEST(EndToEnd, AScriptThatCannotBeReadIsRefusedBeforeTheGameStarts) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.File("folder.mvs"));
    for (std::string name : {"missing.mvs", "folder.mvs"}) {
        testsupport::ProgramRun run = testsupport::RunProgram(
            MV_GAME_BINARY,
            {"--headless", "--data-dir", dir.File("data"), "--script", dir.File(name)});
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find("cannot read the script " + dir.File(name)), std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.File("data"))) << name << ": the game started";
    }
}

}  // namespace
