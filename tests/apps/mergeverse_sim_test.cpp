/*
 * Runs the simulator as a separate program on very short schedules and checks the reports it
 * leaves in its output folder. The tables are cut into rows and then into fields by Split, and the
 * fields are picked by position, so a change in column order breaks these tests. Between them the
 * tests cover repeatability for a seed, progress through a Regenesis, the spread over several
 * seeds, the comparison of two configurations, and refusals. A finished run exits with 0, bad
 * arguments give 2, and an output folder it must not empty gives 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Short runs: two two-minute sessions an hour apart.
const std::vector<std::string> kShort = {"--schedule", "2m every 1h, 8 to 10", "--days", "1",
                                         "--quiet"};

testsupport::ProgramRun Sim(std::vector<std::string> args) {
    return testsupport::RunProgram(MV_SIM_BINARY, args);
}

// Empty fields in the middle are kept, so "a,,b" gives three parts, but a separator at the very
// end adds none. A file whose last line ends in a newline therefore yields exactly its lines.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string p; std::getline(in, p, by);) parts.push_back(p);
    return parts;
}

TEST(MergeverseSim, TheSameSeedPlaysTheSameRunInAnotherFolder) {
    testsupport::TempDir dir;
    std::vector<std::string> csv;
    std::vector<std::string> milestones;
    // The two runs differ only in their output folder, and the files are compared whole below, so
    // neither a path nor the real time of day may find its way into them.
    for (const char* out : {"one", "two"}) {
        std::vector<std::string> args = kShort;
        args.insert(args.end(), {"--seed", "7", "--out", dir.File(out)});
        testsupport::ProgramRun run = Sim(args);
        ASSERT_EQ(run.status, 0) << run.err;
        csv.push_back(testsupport::ReadWholeFile(dir.File(out) + "/sim.csv"));
        milestones.push_back(testsupport::ReadWholeFile(dir.File(out) + "/milestones.tsv"));
    }
    EXPECT_EQ(csv[0], csv[1]);
    EXPECT_EQ(milestones[0], milestones[1]);

    // A row a minute of play; the hour away is not played but passes on the
    // game's trusted clock (8:02 to 9:01), which a speed power fired in the
    // second session's first minute runs faster, by a minute at most.
    std::vector<std::string> rows = Split(csv[0], '\n');
    // One heading and four minutes of play: two sessions of two minutes each.
    ASSERT_EQ(rows.size(), 5u) << csv[0];
    // Counting without the heading, rows[2] is the last minute of the first session and rows[3]
    // the first minute of the second.
    std::vector<std::string> second = Split(rows[2], ',');
    std::vector<std::string> third = Split(rows[3], ',');
    EXPECT_EQ(second[1], "1");
    EXPECT_EQ(third[1], "2");
    // Three minutes played so far, in seconds; the hour between the sessions is not counted here.
    EXPECT_EQ(third[2], "180");
    // From 8:02 to 9:01 is 59 minutes, or 3540 seconds. The bounds leave two seconds of slack on
    // either side and add the extra minute a speed power can give: 3540 + 60 + 2 = 3602.
    const double away = std::stod(third[3]) - std::stod(second[3]);
    EXPECT_GE(away, 3538);
    EXPECT_LE(away, 3602);
    // The player did play: the first kinds are unlocked and merged.
    EXPECT_NE(milestones[0].find("unlock 1\t"), std::string::npos) << milestones[0];
    EXPECT_NE(milestones[0].find("first merge\t"), std::string::npos) << milestones[0];
}

TEST(MergeverseSim, TheEngagedPlayerPlacesGizmosFiresPowersAndTakesTheRegenesis) {
    testsupport::TempDir dir;
    // The first tier's goal within a minute or two of income, so that a
    // short run reaches it.
    std::string text =
        testsupport::ReadWholeFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv");
    const std::string tier = "TRUE\t2.5\t1.8e17\t0\t0\t20\t2\t0.1\t4.5e17\t";
    // If the shipped row ever changes, the test stops here with a plain failure; otherwise replace
    // would be given npos as its position and throw.
    ASSERT_NE(text.find(tier), std::string::npos);
    // Only two numbers of the row change, 1.8e17 to 100 and 4.5e17 to 450; the other fields stay
    // as shipped.
    text.replace(text.find(tier), tier.size(), "TRUE\t2.5\t100\t0\t0\t20\t2\t0.1\t450\t");
    const std::string config = dir.File("quick.tsv");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the simulator opens it.
    std::ofstream(config) << text;
    std::vector<std::string> args = kShort;
    args.insert(args.end(), {"--config", config, "--out", dir.File("run")});
    testsupport::ProgramRun run = Sim(args);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string milestones = testsupport::ReadWholeFile(dir.File("run/milestones.tsv"));
    for (const char* m : {"first gizmo\t", "Regenesis available\t", "first Regenesis\t"})
        EXPECT_NE(milestones.find(m), std::string::npos) << m << "\n" << milestones;
    const std::string summary = testsupport::ReadWholeFile(dir.File("run/summary.txt"));
    EXPECT_NE(summary.find(" 1 Regenesis taken, 1 level-ups accepted"), std::string::npos)
        << summary;
    // The columns: gizmos placed and powers fired, then the Regenesis (which
    // takes the gizmos away) and a new run played on.
    std::vector<std::string> rows =
        Split(testsupport::ReadWholeFile(dir.File("run/sim.csv")), '\n');
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> heading = Split(rows[0], ',');
    // The two names are checked because the columns are read by number from here on.
    ASSERT_EQ(heading[8], "gizmos");
    ASSERT_EQ(heading[9], "powers_used");
    // The most over all rows is taken, not the last value, because the Regenesis clears the gizmos
    // and the last row may well show none.
    int mostGizmos = 0;
    // Starting at 1 skips the heading, whose words std::stoi would throw on.
    for (size_t i = 1; i < rows.size(); ++i)
        mostGizmos = std::max(mostGizmos, std::stoi(Split(rows[i], ',')[8]));
    EXPECT_GT(mostGizmos, 0);
    const std::vector<std::string> last = Split(rows.back(), ',');
    EXPECT_EQ(last[7], "1") << rows.back();
    EXPECT_GT(std::stoi(last[9]), 0) << rows.back();
    EXPECT_GT(std::stoi(last[6]), 0) << "unlocks again after the Regenesis: " << rows.back();
}

TEST(MergeverseSim, SeedsAndCompareReportTheSpread) {
    testsupport::TempDir dir;
    // These arguments leave out the --quiet that kShort carries, and the printed summary is read
    // below.
    std::vector<std::string> args = {
        "--schedule", "1m every 1h, 8 to 9", "--days", "1", "--seeds", "2", "--jobs", "2",
        "--out",      dir.File("sweep")};
    testsupport::ProgramRun run = Sim(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("unlock 1"), std::string::npos) << run.out;
    std::vector<std::string> tsv =
        Split(testsupport::ReadWholeFile(dir.File("sweep/sweep.tsv")), '\n');
    ASSERT_GE(tsv.size(), 2u);
    EXPECT_EQ(Split(tsv[1], '\t')[2], "2");  // out of two runs
    // Each seed has its own folder with full reports, named after the seed; the spread command
    // below works from these folders.
    EXPECT_FALSE(testsupport::ReadWholeFile(dir.File("sweep/seed-2/sim.csv")).empty());
    // The same spread from the run folders alone (as runs on other machines send them back).
    testsupport::ProgramRun spread =
        Sim({"spread", dir.File("sweep/seed-1"), dir.File("sweep/seed-2")});
    ASSERT_EQ(spread.status, 0) << spread.err;
    EXPECT_NE(spread.out.find("\nunlock 1 "), std::string::npos) << spread.out;
    // Both of the two runs reached the milestone, the same result the sweep gave in its own table.
    EXPECT_NE(spread.out.find(" 2/2 "), std::string::npos) << spread.out;

    // The same text on both sides: every milestone differs by nothing.
    const std::string shipped = std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv";
    run = Sim({"compare", shipped, shipped, "--schedule", "1m every 1h, 8 to 9", "--days", "1",
               "--out", dir.File("compare")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("unlock 1"), std::string::npos) << run.out;
    // The search includes the five spaces between the columns, so a change in their width fails
    // here too.
    EXPECT_NE(run.out.find("+0:00     1.00"), std::string::npos) << run.out;
}

TEST(MergeverseSim, RefusesBadArgumentsAndForeignDataFolders) {
    testsupport::TempDir dir;
    const std::string broken = dir.File("broken.tsv");
    std::string text =
        testsupport::ReadWholeFile(std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv");
    const std::string from = "MaxTimeAway\tfloat";
    ASSERT_NE(text.find(from), std::string::npos);
    // With this one type name changed the Settings can no longer be read, which the case using
    // this file expects to see reported.
    text.replace(text.find(from), from.size(), "MaxTimeAway\tdouble");
    std::ofstream(broken) << text;
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--schedule", "5m every"}, "the schedule '5m every'"},
        {{"--schedule", "5m every 2h, 23 to 8"}, "ends its day before it starts"},
        {{"--schedule", "3h every 2h"}, "longer than the time between them"},
        {{"--strategy", "lazy"}, "unknown strategy 'lazy'"},
        {{"--days", "0"}, "--days takes a whole number"},
        {{"--seed", "x"}, "--seed takes a whole number"},
        {{"--jobs"}, "--jobs takes a whole number"},
        {{"--config", dir.File("missing.tsv")}, "cannot read the configuration"},
        {{"--config", broken}, "would not be used by the game: refused (Settings did not read)"},
        {{"compare", broken}, "compare needs two configuration texts"},
        {{"spread", dir.Path()}, "cannot read " + dir.Path() + "/milestones.tsv"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The output folder is appended to every case. After the bare --jobs the next word is
        // therefore --out, which is no whole number.
        args.insert(args.end(), {"--out", dir.File("out")});
        testsupport::ProgramRun run = Sim(args);
        EXPECT_EQ(run.status, 2) << c.args[0] << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // An output folder whose game-data is someone else's folder is not emptied.
    std::filesystem::create_directories(dir.File("keep/game-data"));
    // The stream closes at the end of the statement, so the note is on disk before the simulator
    // looks at the folder.
    std::ofstream(dir.File("keep/game-data/notes.txt")) << "mine";
    testsupport::ProgramRun kept = Sim({"--out", dir.File("keep"), "--quiet"});
    // The arguments are in order here and only the folder is refused, which is why this is 1 and
    // not the 2 of the cases above.
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("is not a game's data folder"), std::string::npos) << kept.err;
    EXPECT_EQ(testsupport::ReadWholeFile(dir.File("keep/game-data/notes.txt")), "mine");

    testsupport::ProgramRun help = Sim({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("takes the Regenesis"), std::string::npos);
}

}  // namespace
