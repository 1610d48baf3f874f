/*
 * Runs the save tool and the game as separate programs on throwaway data folders and judges them
 * by exit status, printed text and the files they leave. Most tests begin with a short headless
 * game run, because only that puts a real save into the folder. They then read, edit or damage it,
 * and some run the game again to see which state it picks up. The tool answers 0 when it could do
 * its work, 1 when the folder or the input stops it, and 2 when the arguments are wrong.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using Outcome = testsupport::ProgramRun;

// Runs `binary` with `args`, standard input from `inputFile` (or nothing).
Outcome Spawn(const std::string& binary, const std::vector<std::string>& args,
              const std::string& inputFile = "") {
    return testsupport::RunProgram(binary, args, inputFile);
}

Outcome Tool(const std::vector<std::string>& args, const std::string& inputFile = "") {
    return Spawn(MV_SAVE_TOOL_BINARY, args, inputFile);
}

// Each call is one game session: the first on a fresh folder leaves a save with session count 1,
// and the next one on that folder raises it to 2. ASSERT_EQ returns from this helper only, so
// after a failed run the calling test is marked failed but still goes on.
void PlayHeadless(const std::string& dir) {
    ASSERT_EQ(Spawn(MV_GAME_BINARY, {"--headless", "--frames", "3", "--data-dir", dir}).status, 0);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MergeverseSave, HelpAndBadArguments) {
    Outcome help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Has(help.out, "Close the game first")) << help.out;
    // In order: no command, an unknown command, a command without its folder, one argument too
    // many, and a write without the state to write.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {}, {"frob", "/tmp"}, {"show"}, {"check", "a", "b"}, {"write", "/tmp"}}) {
        Outcome r = Tool(args);
        // The first case has no words at all, so args[0] may be read only after the check for
        // empty.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(Has(r.err, "Usage:")) << r.err;
    }
}

TEST(MergeverseSave, AnEditedStateWrittenBackIsWhatTheGameLoads) {
    testsupport::TempDir dir;
    PlayHeadless(dir.Path());

    // The game keeps its save twice, in the text file and in the settings store, and an
    // undisturbed run must leave both equal.
    Outcome check = Tool({"check", dir.Path()});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_TRUE(Has(check.out, "SaveGameState1000.txt: reads, session count 1")) << check.out;
    EXPECT_TRUE(Has(check.out, "copies: the same")) << check.out;

    Outcome show = Tool({"show", dir.Path()});
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_TRUE(Has(show.out, "\n  \"a\": {")) << "indented for reading";
    // The ordered variant keeps the keys in the order the tool printed them, so only the two edits
    // below change the text.
    auto state = nlohmann::ordered_json::parse(show.out);
    state["a"]["r"] = 4321;
    // A key the game does not know must survive the tool's write, the game's load and the game's
    // next save; the last check looks for it after all three.
    state["a"]["later"] = "kept";  // written by a newer build
    std::string edited = dir.File("edited.json");
    ASSERT_TRUE(platform::WriteFileAtomic(edited, state.dump(2), nullptr));

    Outcome write = Tool({"write", dir.Path(), edited});
    ASSERT_EQ(write.status, 0) << write.err;
    // The edited text lay inside the data folder itself, so it is removed before the game runs
    // there.
    std::filesystem::remove(dir.File("edited.json"));
    PlayHeadless(dir.Path());  // the game loads it and saves it again
    auto after = nlohmann::json::parse(Tool({"show", dir.Path()}).out);
    EXPECT_EQ(after["a"]["r"], 4321);
    // The edited state carried the count 1 of the first session; a game that had started afresh
    // would show 1 again, not 2.
    EXPECT_EQ(after["a"]["j"], 2) << "a second session on the edited state";
    EXPECT_EQ(after["a"]["later"], "kept");
}

TEST(MergeverseSave, RefusesWhatDoesNotReadAsAGameStateAndWritesNothing) {
    testsupport::TempDir dir;
    PlayHeadless(dir.Path());
    std::string file = platform::ReadFile(dir.File("SaveGameState1000.txt")).value();
    // The inputs live in a folder of their own, so that the data folder is touched by nothing but
    // the tool.
    testsupport::TempDir inputs;
    // Three depths of wrong: JSON of the right shape with text where a number belongs, valid JSON
    // that is not an object, and no JSON at all. All must end in the same message.
    for (const char* bad : {"{\"a\":{\"r\":\"lots\"}}", "[1,2,3]", "not json"}) {
        std::string input = inputs.File("in.json");
        ASSERT_TRUE(platform::WriteFileAtomic(input, bad, nullptr));
        // The dash makes the tool take the state from standard input, which Tool connects to the
        // file just written.
        Outcome r = Tool({"write", dir.Path(), "-"}, input);
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_TRUE(Has(r.err, "does not read as a game state")) << r.err;
    }
    EXPECT_EQ(platform::ReadFile(dir.File("SaveGameState1000.txt")).value(), file);
    EXPECT_EQ(Tool({"check", dir.Path()}).status, 0);
}

TEST(MergeverseSave, ReportsADamagedFileAndTheCopyTheGameFallsBackTo) {
    testsupport::TempDir dir;
    PlayHeadless(dir.Path());
    // Only the text file is damaged; the copy in the settings store stays whole. One readable copy
    // is enough for check to exit with 0.
    ASSERT_TRUE(platform::WriteFileAtomic(dir.File("SaveGameState1000.txt"), "damaged", nullptr));
    Outcome check = Tool({"check", dir.Path()});
    EXPECT_EQ(check.status, 0);
    EXPECT_TRUE(Has(check.out, "SaveGameState1000.txt: unusable: ")) << check.out;
    EXPECT_TRUE(Has(check.out, "the game loads: the settings copy")) << check.out;
}

// The files of `dir` whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test that does not search the rest of the name.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

TEST(MergeverseSave, ADamagedSettingsStoreIsKeptAsideAndTheSaveFileStillLoads) {
    struct Row {
        const char* what;
        std::string (*damage)(const std::string& store);
    };
    // The two rows break the store differently: the first replaces it with bytes unrelated to it,
    // the second keeps its true beginning and loses the rest. Lambdas without captures convert to
    // the plain function pointer in Row.
    const Row rows[] = {
        {"random bytes",
         [](const std::string&) {
             // The fixed seed makes the same 4096 bytes in every run, so a failure can be
             // repeated.
             std::mt19937 rng(7);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             return bytes;
         }},
        {"cut in half", [](const std::string& store) { return store.substr(0, store.size() / 2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::TempDir dir;
        PlayHeadless(dir.Path());
        std::string store = dir.File("settings.sqlite");
        std::string damaged = row.damage(platform::ReadFile(store).value());
        ASSERT_TRUE(platform::WriteFileAtomic(store, damaged, nullptr));

        Outcome check = Tool({"check", dir.Path()});
        EXPECT_EQ(check.status, 0) << check.err;
        EXPECT_TRUE(Has(check.out, "SaveGameState1000.txt: reads, session count 1")) << check.out;
        EXPECT_TRUE(Has(check.out, "the settings store is damaged")) << check.out;
        EXPECT_TRUE(Has(check.out, "the game loads: SaveGameState1000.txt")) << check.out;
        Outcome show = Tool({"show", dir.Path()});
        ASSERT_EQ(show.status, 0) << show.err;
        EXPECT_EQ(nlohmann::json::parse(show.out)["a"]["j"], 1);
        // Comparing with the damaged bytes shows that neither check nor show repaired, replaced or
        // moved the store; that is left to the game run below.
        EXPECT_EQ(platform::ReadFile(store).value(), damaged) << "the tool only reads";

        PlayHeadless(dir.Path());
        std::vector<std::string> kept = FilesStartingWith(dir.Path(), "settings.sqlite.damaged-");
        // Exactly one file set aside is expected, and the checks below read kept[0], so the test
        // has to stop here if there is none.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(platform::ReadFile(kept[0]).value(), damaged) << "moved aside, not deleted";
        // A missing log becomes an empty text, which fails the searches below instead of throwing.
        std::string log = platform::ReadFile(dir.File("mergeverse.log")).value_or("");
        EXPECT_TRUE(Has(log, "The settings store was damaged")) << log;
        EXPECT_TRUE(Has(log, kept[0])) << log;
        EXPECT_TRUE(Has(log, "Loaded the save file; there is no settings copy of the save."))
            << log;
        auto after = nlohmann::json::parse(Tool({"show", dir.Path()}).out);
        // The first session's count of 1 came from the save file, the only readable copy left, and
        // the second session made it 2.
        EXPECT_EQ(after["a"]["j"], 2) << "the saved game went on, not a new one";
    }
}

int Mode(const std::string& path) {
    struct stat st {};
    // The mask keeps the nine permission bits and drops the file type that st_mode also holds. A
    // path that cannot be read gives -1, which equals no mode, so a missing file fails the
    // comparisons too.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(DataFolder, IsForItsOwnerOnlyAndAnOlderOneIsMadeSo) {
    testsupport::TempDir parent;
    // This folder does not exist yet, so the first run has to create it, and its mode is the
    // game's doing and not TempDir's.
    std::string dir = parent.File("data");
    const char* const files[] = {"SaveGameState1000.txt", "settings.sqlite", "settings.sqlite.lock",
                                 "mergeverse.log"};
    PlayHeadless(dir);
    EXPECT_EQ(Mode(dir), 0700);
    for (const char* name : files) EXPECT_EQ(Mode(dir + "/" + name), 0600) << name;

    // As older builds left them.
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    for (const char* name : files) ASSERT_EQ(::chmod((dir + "/" + name).c_str(), 0644), 0);
    PlayHeadless(dir);
    EXPECT_EQ(Mode(dir), 0700);
    for (const char* name : files) EXPECT_EQ(Mode(dir + "/" + name), 0600) << name;
    // This log was opened up to 0644 under its old name before the second run, so being renamed
    // must not let it keep the wider mode.
    EXPECT_EQ(Mode(dir + "/mergeverse.log.1"), 0600) << "the previous run's log";
}

TEST(MergeverseSave, FailsOnAFolderWithoutASaveOrHeldByTheGame) {
    testsupport::TempDir empty;
    Outcome show = Tool({"show", empty.Path()});
    EXPECT_EQ(show.status, 1);
    EXPECT_TRUE(Has(show.err, "no save")) << show.err;
    EXPECT_FALSE(std::filesystem::exists(empty.File("settings.sqlite")))
        << "reading creates no store";
    EXPECT_EQ(Tool({"check", empty.File("missing")}).status, 1);

    // The game now runs inside the test process and holds its data folder for as long as hg lives,
    // so hg must outlast the loop.
    testsupport::HeadlessGame hg;
    for (const char* command : {"show", "check"}) {
        Outcome r = Tool({command, hg.DataDir()});
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_TRUE(Has(r.err, "busy")) << r.err;
    }
}

// The width and height a PNG file says it has (its header chunk); 0 x 0 for
// anything else.
std::pair<int, int> PngSize(const std::string& path) {
    std::string bytes = platform::ReadFile(path).value_or("");
    // The width starts at byte 16 and the height at byte 20, four bytes each, so anything shorter
    // than 24 bytes cannot hold both. The comparison skips byte 0, which is not a letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        int v = 0;
        // The most significant byte comes first: 0, 0, 6, 64 gives 6 * 256 + 64 = 1600. Without
        // the cast, a byte above 127 could count as negative where char is signed.
        for (size_t i = at; i < at + 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[i]);
        return v;
    };
    return {word(16), word(20)};
}

// A data folder whose save holds a rising graph of `points` points.
void SeedGraph(const std::string& dir, int points) {
    PlayHeadless(dir);
    auto state = nlohmann::ordered_json::parse(Tool({"show", dir}).out);
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    // The values are strings, and the halves come from integer division: with 60 points, 0 to 29
    // are "0" and 30 to 59 are "0.5".
    for (int i = 0; i < points; ++i) values.push_back(i < points / 2 ? "0" : "0.5");
    // This replaces the key j at the top level, not the j inside a that other tests compare.
    state["j"] = {{"a", 0}, {"b", 2000}, {"c", values}};
    std::string edited = dir + "/seeded.json";
    ASSERT_TRUE(platform::WriteFileAtomic(edited, state.dump(), nullptr));
    ASSERT_EQ(Tool({"write", dir, edited}).status, 0);
    std::filesystem::remove(edited);
}

TEST(MergeverseSave, ShowGraphDrawsTheSavedIncomeGraphAsAPicture) {
    testsupport::TempDir dir;
    SeedGraph(dir.Path(), 60);
    // The picture gets a folder without a save in it, so that counting its entries at the end can
    // reveal leftover temporary files.
    testsupport::TempDir out;
    const std::string picture = out.File("graph.png");
    ASSERT_TRUE(platform::WriteFileAtomic(picture, "an older picture", nullptr));
    Outcome r = Tool({"show", "--graph", picture, dir.Path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "60 points")) << r.out;
    EXPECT_EQ(PngSize(picture), std::make_pair(1600, 880)) << "a file is replaced";
    // Nothing else is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(MergeverseSave, ShowGraphRefusesWhatItCannotDrawOrMustNotReplace) {
    testsupport::TempDir fresh;
    PlayHeadless(fresh.Path());  // a new game's graph: no income yet
    testsupport::TempDir seeded;
    SeedGraph(seeded.Path(), 10);
    testsupport::TempDir empty;
    testsupport::TempDir out;
    std::filesystem::create_directory(out.File("folder"));
    ASSERT_TRUE(platform::WriteFileAtomic(out.File("kept.txt"), "kept", nullptr));
    // The link points at a real file, so a tool that followed it would overwrite kept.txt; its
    // content is compared at the end.
    std::filesystem::create_symlink(out.File("kept.txt"), out.File("link.png"));

    struct Row {
        std::string dir;
        std::string picture;
        const char* says;
    };
    const Row rows[] = {
        {fresh.Path(), out.File("a.png"), "is empty"},
        {empty.Path(), out.File("a.png"), "no save"},
        {empty.File("missing"), out.File("a.png"), "no data folder"},
        {seeded.Path(), out.File("folder"), "is not a file"},
        {seeded.Path(), out.File("link.png"), "is not a file"},
        {seeded.Path(), out.File("none/a.png"), "cannot write"},
    };
    for (const Row& row : rows) {
        Outcome r = Tool({"show", "--graph", row.picture, row.dir});
        EXPECT_EQ(r.status, 1) << row.says;
        EXPECT_TRUE(Has(r.err, row.says)) << r.err;
    }
    // The first three rows all name this picture, so it must still be absent after every one of
    // them has failed.
    EXPECT_FALSE(std::filesystem::exists(out.File("a.png")));
    EXPECT_TRUE(std::filesystem::is_directory(out.File("folder")));
    EXPECT_EQ(platform::ReadFile(out.File("kept.txt")).value(), "kept");
    EXPECT_EQ(Tool({"show", "--graph"}).status, 2);
    // The picture path and the folder are both usable here; the option itself is what check does
    // not take, hence 2 and not 1.
    EXPECT_EQ(Tool({"check", "--graph", out.File("a.png"), seeded.Path()}).status, 2);
}

}  // namespace
