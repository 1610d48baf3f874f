/*
 * Runs the config checking tool on the shipped config text and on copies with one deliberate
 * mistake, and compares its printed lines and exit status. RunTool captures a run as a ToolRun,
 * whose helpers split the output into lines; the last line is the verdict and the ones before it
 * explain it. BrokenCopy makes the faulty files from the shipped text, so the cases depend on that
 * text still containing the passages they replace. Status 0 means adopted, 1 refused, and 2 that
 * the arguments or the file could not be used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// The result of one run of the tool; the status stays -1 until RunTool fills it in.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Compares whole lines, so a message with extra text before or after it does not count.
    bool Says(const std::string& line) const {
        for (const std::string& l : Lines())
            if (l == line) return true;
        return false;
    }
};

std::string ReadAll(const std::string& path) {
    return testsupport::ReadWholeFile(path);
}

// Runs the config tool with `args`, capturing its output.
ToolRun RunTool(const std::vector<std::string>& args) {
    testsupport::ProgramRun p = testsupport::RunProgram(MV_CONFIG_TOOL_BINARY, args);
    ToolRun run;
    run.status = p.status;
    run.out = p.out;
    run.err = p.err;
    return run;
}

const std::string kShipped = std::string(MV_TEST_SOURCE_DIR) + "/assets/config.tsv";

// A broken copy of the shipped text: `from` replaced by `to` (once).
class BrokenCopy {
public:
    BrokenCopy(const std::string& from, const std::string& to) {
        std::string text = ReadAll(kShipped);
        size_t at = text.find(from);
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow. If `from` is missing, the failure is recorded and the copy is written
        // unchanged.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the text is complete on
        // disk before the tool opens it.
        std::ofstream(path()) << text;
    }
    std::string path() const { return dir.File("config.tsv"); }

private:
    // Holds the folder of the copy, so a BrokenCopy must stay alive until the tool has run on its
    // path.
    testsupport::TempDir dir;
};

TEST(MergeverseConfigTool, PassesTheShippedText) {
    ToolRun run = RunTool({"check", kShipped});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_FALSE(run.Lines().empty());
    // Copied, because Lines() returns a temporary vector that is gone after this statement.
    const std::string summary = run.Lines().back();
    EXPECT_TRUE(summary.starts_with(kShipped + ": adopted; ConfigVersion ")) << summary;
    // Pins the number of sheets and the row counts of Settings and Resources: adding a row to
    // either in assets/config.tsv means changing this text. It stops before the count of Objects,
    // which may change freely.
    EXPECT_NE(summary.find("; 14 sheets: Settings 60, Resources 18, Objects "), std::string::npos)
        << summary;
    EXPECT_EQ(run.out.find("Failed to parse"), std::string::npos) << run.out;
}

TEST(MergeverseConfigTool, PrintsTheExactFailureLinesOfBrokenCopies) {
    const std::string failed =
        "Config Import Failed! Please check logs for sheet formatting errors.";
    struct Case {
        std::string from, to;
        std::vector<std::string> lines;
        std::string verdict;
    };
    // Each case swaps one passage and lists the lines and the verdict that follow. The first
    // empties the Name of the Gem row but keeps its tabs, so the columns stay in place and the
    // empty value itself is refused. Setting ConfigVersion to 0 breaks no sheet, so it expects no
    // extra lines, just the verdict that 0 is not newer than 0.
    const std::vector<Case> cases = {
        {"TRUE\tGem\ticon-gem\tGem\t",
         "TRUE\tGem\ticon-gem\t\t",
         {"Failed to parse Name of [] as [string,disallow_empty] in ResourcesConfig, row 2",
          failed},
         ": refused (Resources did not read); ConfigVersion 1; 2 sheets: Settings 60, Resources "
         "failed"},
        {"Header\tResourceType\tSpriteName\tName\t",
         "Header\tResourceType\tSpriteName\tNmae\t",
         {"Failed to parse Nmae of [Gem] as [string] in ResourcesConfig, row 2  Missing field for "
          "header: Nmae"},
         ": refused (Resources did not read)"},
        {"MaxTimeAway\tfloat",
         "MaxTimeAway\tdouble",
         {"Failed to parse MaxTimeAway of [28800] as [double] in Config, row 15  Type Mismatch "
          "[float] != [double]",
          failed},
         ": refused (Settings did not read)"},
        {"ConfigVersion\tint\t1",
         "ConfigVersion\tint\t0",
         {},
         ": refused (ConfigVersion 0 is not newer than 0)"},
        {"MinClientVersionAndroid\tfloat\t1.0",
         "MinClientVersionAndroid\tfloat\t9.5",
         {"App version 1.0 is below the minimum version 9.5 of this config; the app must be "
          "upgraded."},
         ": refused (it asks for a newer app than 1.0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        BrokenCopy copy(c.from, c.to);
        ToolRun run = RunTool({"check", copy.path()});
        EXPECT_EQ(run.status, 1) << run.out;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(run.Says(line)) << line << "\n" << run.out;
        ASSERT_FALSE(run.Lines().empty());
        // The verdict must come last, directly after the path. Matching the beginning lets a case
        // leave out the tail of the line, as the second one does with its version and sheet
        // counts.
        EXPECT_TRUE(run.Lines().back().starts_with(copy.path() + c.verdict)) << run.Lines().back();
    }
}

TEST(MergeverseConfigTool, ADeveloperBuildAdoptsVersionZero) {
    // The same edit that is refused with status 1 in the cases above; the option alone turns it
    // into a success.
    BrokenCopy copy("ConfigVersion\tint\t1", "ConfigVersion\tint\t0");
    EXPECT_EQ(RunTool({"check", "--developer-build", copy.path()}).status, 0);
}

TEST(MergeverseConfigTool, BadArgumentsExitWithStatusTwo) {
    // An unreadable file belongs here with status 2, apart from a config that was read and
    // refused, which gives 1.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"lint", kShipped},
                                               {"check"},
                                               {"check", "/no/such/config.tsv"},
                                               {"check", "--fast", kShipped},
                                               {"check", kShipped, kShipped}}) {
        ToolRun run = RunTool(args);
        // back() on an empty vector is undefined, so the case without arguments gets its own
        // label.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "no arguments" : args.back());
        EXPECT_NE(run.err.find("Try 'mergeverse-config --help'."), std::string::npos) << run.err;
    }
    ToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: mergeverse-config check")) << help.out;
}

}  // namespace
