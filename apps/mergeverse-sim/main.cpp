// mergeverse-sim: the real game played headless by a simulated player, for
// days of a schedule, to see how the configuration plays out.

#include <mv_build_settings.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/mergeverse-config/config_check.h"
#include "apps/mergeverse-sim/player.h"
#include "apps/mergeverse-sim/plot.h"
#include "apps/mergeverse-sim/schedule.h"
#include "apps/mergeverse-sim/simulation.h"
#include "apps/mergeverse-sim/sweep.h"
#include "platform/files.h"

namespace {

// Goes through ParseSchedule like a typed schedule, so it must stay valid there. The help text and
// the hint for a missing --schedule value repeat it by hand.
constexpr const char* kDefaultSchedule = "5m every 2h, 8 to 23";

// The defaults and ranges in this text are typed in, not derived: a change to Args or to a limit
// in main's option loop has to be made here as well.
constexpr const char* kUsage =
    "Usage: mergeverse-sim [options]\n"
    "       mergeverse-sim compare A.tsv B.tsv [options]\n"
    "       mergeverse-sim spread FOLDER...\n"
    "\n"
    "Plays Mergeverse headless (no drawing, no sound) with a simulated player for\n"
    "days of a schedule, as fast as the machine goes. Sessions are played frame by\n"
    "frame; the time between them is not: the game is suspended, its clock and\n"
    "network time move on, and its own resume works out the time away.\n"
    "\n"
    "Options:\n"
    "  --schedule TEXT   when the player plays (default: \"5m every 2h, 8 to 23\":\n"
    "                    five-minute sessions every two hours, the first at 8:00,\n"
    "                    the last starting before 23:00; without the hours, all day)\n"
    "  --days N          days to play, 1 to 365 (default 3); day 1 is the install\n"
    "  --seed S          the game's seed, 1 to 4294967295 (default 1)\n"
    "  --strategy NAME   engaged (default): every half second it claims idle income\n"
    "                    and free boosts, zaps and promotes, takes the Regenesis\n"
    "                    as soon as it can (accepting the level-up and tapping\n"
    "                    through its crate), unlocks the next kind when it can\n"
    "                    or, unless that is under 20 s of income away, buys the\n"
    "                    copy with the most income per Energy; it upgrades the\n"
    "                    gizmo kinds its cards and Merge Coins allow, buys the\n"
    "                    cheapest gizmo it can (a kind not yet placed first) and\n"
    "                    puts it down clear of the others, fires every ready\n"
    "                    power, takes the store's free crates, and drags a lone\n"
    "                    object onto a partner;\n"
    "                    nodrag: the same without the drags;\n"
    "                    idle: spends everything once at the start of a session,\n"
    "                    then only claims idle income (no gizmos, powers or\n"
    "                    Regenesis)\n"
    "  --config FILE     play this configuration text instead of the shipped one\n"
    "                    (it is checked first, as the game reads it)\n"
    "  --out DIR         where the results go (default mergeverse-sim-out); the\n"
    "                    game's data folder DIR/game-data is started afresh (a\n"
    "                    DIR/game-data that is not a game's is refused)\n"
    "  --seeds N         N runs with the seeds S, S+1 ... in child processes, each\n"
    "                    in DIR/seed-N; prints the 10th, 50th and 90th percentile\n"
    "                    of each milestone (also DIR/sweep.tsv)\n"
    "  --jobs J          how many of those runs at once (default 1)\n"
    "  --quiet           no progress bar and no summary (errors still show)\n"
    "  --help            print this help and exit\n"
    "\n"
    "One run writes DIR/sim.csv (a row per minute of play: day, session, play\n"
    "seconds, trusted time, Energy, income rate, highest kind, Regenesis count,\n"
    "gizmos, powers used, objects, merges, then this run's Energy by source:\n"
    "bounces per object kind, each gizmo kind, shots per firing kind, powers,\n"
    "bonus boost, idle income, time skips, rewards, developer tools; see\n"
    "docs/balancing.md), DIR/milestones.tsv (the play time and\n"
    "the time since install of the first merge, of each unlock of the first run,\n"
    "of the first gizmo placed, of the moment the game first offers a Regenesis\n"
    "(Regenesis available) and of the first Regenesis taken), DIR/summary.txt\n"
    "(also on stdout, with what the player did) and, when gnuplot is\n"
    "installed, DIR/progress.png. A progress bar on stderr shows the days and the\n"
    "speed.\n"
    "'compare' plays both configuration texts (--seeds runs each, 1 by default, in\n"
    "DIR/a and DIR/b) and prints the milestone medians side by side. 'spread'\n"
    "prints the percentiles of runs made elsewhere (each FOLDER one run's --out,\n"
    "such as the folders a batch of runs on other machines sent back).\n"
    "\n"
    "Exit status: 0 when the runs finished, 1 when the game could not start or\n"
    "the results could not be written, 2 for bad arguments or a configuration text\n"
    "the game would refuse.\n";

// Returns the exit status for bad arguments, so a caller can report and leave with one `return
// BadArgs(...)`.
int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse-sim: %s\nTry 'mergeverse-sim --help'.\n", message.c_str());
    return 2;
}

// Status 1 is for work that could not be completed. The arguments were fine by then, so there is
// no pointer to the help.
int Failed(const std::string& message) {
    std::fprintf(stderr, "mergeverse-sim: %s\n", message.c_str());
    return 1;
}

// The whole text has to be the number: "3d" stops at the d and fails, as do an empty text, a
// leading space or plus sign, and a value too large for long long. `out` may have changed even
// when this returns false ("400" for --days leaves 400 there), so use it only after true.
bool ParseNumber(const char* text, long long min, long long max, long long* out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, *out);
    return ec == std::errc() && ptr == end && *out >= min && *out <= max;
}

// Reads and checks a configuration text; an empty string and `error` set
// when it cannot be read or the game would refuse it.
bool LoadConfig(const std::string& path, std::string* text, std::string* error) {
    auto read = platform::ReadFile(path);
    // The folder test refuses a directory whatever ReadFile makes of one.
    if (!read || std::filesystem::is_directory(path)) {
        *error = "cannot read the configuration " + path;
        return false;
    }
    // Judged with this build's own developer flag and version, so the same text may be adopted by
    // one build and refused by another.
    configcheck::ConfigCheckResult check = configcheck::CheckConfigText(
        *read, mv_build::kDeveloperBuild, mv_build::kAppVersion, nullptr);
    if (!check.adopted) {
        *error = "the configuration " + path + " would not be used by the game: " + check.verdict;
        return false;
    }
    *text = *read;
    return true;
}

// On Linux /proc/self/exe links to the running program, so child runs start this same binary even
// when argv[0] is a bare name found through PATH. Where the link cannot be read, argv[0] has to
// do.
std::string SelfPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : self.string();
}

// The command line after parsing. Schedule and configuration are kept in two forms: child
// processes are handed the schedule text and the file path, while a run in this process uses the
// parsed schedule and the loaded text inside `run`.
struct Args {
    sim::RunOptions run;
    std::string scheduleText = kDefaultSchedule;
    std::string configFile;
    // 0 means --seeds was not given and a plain run happens in this process; 1 is already a sweep,
    // with a single child.
    long long seeds = 0;
    long long jobs = 1;
    bool quiet = false;
    std::vector<std::string> compare;
};

// The options every child run of a sweep shares.
std::vector<std::string> PassOn(const Args& a, const std::string& configFile) {
    // The first seed and the output folder are missing here because RunSeeds receives them
    // separately. An option added to the program that affects play must be added here too, or
    // sweeps would ignore it.
    std::vector<std::string> args{"--schedule", a.scheduleText,
                                  "--days",     std::to_string(a.run.days),
                                  "--strategy", a.run.strategy};
    // Uses the parameter and not a.configFile, because compare calls this once for each of its two
    // texts.
    if (!configFile.empty()) args.insert(args.end(), {"--config", configFile});
    return args;
}

// Plays the seeds in child processes, condenses their milestones into `spreads` and writes them to
// sweep.tsv. Compare also comes here without --seeds, which then means one run. The casts to int
// lose nothing, as main limits seeds to 10000 and jobs to 1024.
bool Sweep(const Args& a, const std::string& self, const std::string& configFile,
           const std::string& outDir, std::vector<sim::Spread>* spreads, std::string* error) {
    std::vector<std::vector<sim::Milestone>> runs;
    const int seeds = static_cast<int>(a.seeds > 0 ? a.seeds : 1);
    if (!sim::RunSeeds(self, PassOn(a, configFile), outDir, a.run.seed, seeds,
                       static_cast<int>(a.jobs), &runs, error))
        return false;
    *spreads = sim::SpreadOf(runs);
    // `spreads` is already filled when this write fails, yet the result is false and the callers
    // give up.
    return platform::WriteFileAtomic(outDir + "/sweep.tsv", sim::SpreadTsv(*spreads, seeds), error);
}

}  // namespace

// Picks one of four jobs: spread, which returns before the option loop, then compare, a sweep or a
// single run, which share the options. Arguments and configuration texts are checked before
// anything is played, so such mistakes end with status 2 and not after a long run.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "spread") == 0) {
        if (argc < 3) return BadArgs("spread needs the output folders of some runs");
        std::vector<std::vector<sim::Milestone>> runs;
        // Everything after `spread` is taken as a folder, so options are not recognised here.
        for (int i = 2; i < argc; ++i) {
            std::string why;
            // The slot is added first so that ReadMilestones can fill it in place. A folder that
            // cannot be read ends the command, so no half-read run reaches the table.
            runs.emplace_back();
            if (!sim::ReadMilestones(std::string(argv[i]) + "/milestones.tsv", &runs.back(), &why))
                return BadArgs(why);
        }
        const int n = static_cast<int>(runs.size());
        std::fputs(sim::SpreadTable(sim::SpreadOf(runs), n).c_str(), stdout);
        return 0;
    }
    Args a;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "compare") == 0) {
        // The dash tests catch `compare A.tsv --days 5`, where the option would otherwise be taken
        // for the second file.
        if (argc < 4 || std::strncmp(argv[2], "--", 2) == 0 || std::strncmp(argv[3], "--", 2) == 0)
            return BadArgs("compare needs two configuration texts: compare A.tsv B.tsv");
        a.compare = {argv[2], argv[3]};
        // Skips the program name, the word compare and the two files.
        first = 4;
    }
    for (int i = first; i < argc; ++i) {
        const std::string o = argv[i];
        // The next argument, or null at the end of the line. Each option that uses it must also
        // advance `i`, or its value would be read as an option on the next pass.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        // Passes on the status of BadArgs, so `return needs(...)` ends main with 2.
        auto needs = [&](const char* what) { return BadArgs(o + " needs " + what); };
        long long n = 0;
        if (o == "--help" || o == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (o == "--quiet") {
            a.quiet = true;
        } else if (o == "--schedule") {
            if (v == nullptr) return needs("a schedule such as \"5m every 2h, 8 to 23\"");
            a.scheduleText = v;
            ++i;
        } else if (o == "--days") {
            // The message quotes the value only when there is one, since building a string from a
            // null pointer is undefined.
            if (v == nullptr || !ParseNumber(v, 1, 365, &n))
                return BadArgs("--days takes a whole number from 1 to 365" +
                               (v ? std::string(", not '") + v + "'" : std::string()));
            a.run.days = static_cast<int>(n);
            ++i;
        } else if (o == "--seed") {
            // The upper limit is the largest uint32_t, so the cast below keeps the value.
            if (v == nullptr || !ParseNumber(v, 1, 4294967295LL, &n))
                return BadArgs("--seed takes a whole number from 1 to 4294967295" +
                               (v ? std::string(", not '") + v + "'" : std::string()));
            a.run.seed = static_cast<uint32_t>(n);
            ++i;
        } else if (o == "--seeds") {
            if (v == nullptr || !ParseNumber(v, 1, 10000, &n))
                return BadArgs("--seeds takes a whole number from 1 to 10000" +
                               (v ? std::string(", not '") + v + "'" : std::string()));
            a.seeds = n;
            ++i;
        } else if (o == "--jobs") {
            if (v == nullptr || !ParseNumber(v, 1, 1024, &n))
                return BadArgs("--jobs takes a whole number from 1 to 1024" +
                               (v ? std::string(", not '") + v + "'" : std::string()));
            a.jobs = n;
            ++i;
        } else if (o == "--strategy") {
            if (v == nullptr) return needs("a name: engaged, idle or nodrag");
            // The strategy is created only to test the name. What is stored is the name itself,
            // which a child process can be given as well.
            if (sim::MakeStrategy(v) == nullptr)
                return BadArgs(std::string("unknown strategy '") + v +
                               "' (there are: engaged, idle, nodrag)");
            a.run.strategy = v;
            ++i;
        } else if (o == "--config") {
            // An empty value is refused because an empty configFile stands for "no --config"
            // further down.
            if (v == nullptr || *v == '\0') return needs("a configuration text file");
            a.configFile = v;
            ++i;
        } else if (o == "--out") {
            // With an empty folder, outDir + "/summary.txt" would point at the root of the file
            // system.
            if (v == nullptr || *v == '\0') return needs("a folder");
            a.run.outDir = v;
            ++i;
        } else {
            return BadArgs("unknown option '" + o + "'");
        }
    }
    std::string why;
    // Parsed after the loop, so the default takes the same path as a given text and the last
    // --schedule wins.
    auto schedule = sim::ParseSchedule(a.scheduleText, &why);
    if (!schedule) return BadArgs(why);
    a.run.schedule = *schedule;
    // A text can be well formed and still contain no session start, which would leave the player
    // nothing to play.
    if (a.run.schedule.SessionStarts().empty())
        return BadArgs("the schedule '" + a.scheduleText + "' has no session in its day");
    a.run.progress = !a.quiet;
    const std::string self = SelfPath(argv[0]);

    if (!a.compare.empty()) {
        if (!a.configFile.empty()) return BadArgs("compare takes its two texts, not --config");
        // Only scratch space: the children read the files again by path. Both texts are checked
        // before the first sweep, so a mistake in the second does not surface after the first has
        // been played.
        std::string text;
        for (const std::string& file : a.compare)
            if (!LoadConfig(file, &text, &why)) return BadArgs(why);
        std::vector<sim::Spread> spreadA;
        std::vector<sim::Spread> spreadB;
        // Both sides play the same seeds, so the medians differ through the configuration and not
        // the draw of seeds. If the first sweep fails, the second is not started.
        if (!Sweep(a, self, a.compare[0], a.run.outDir + "/a", &spreadA, &why) ||
            !Sweep(a, self, a.compare[1], a.run.outDir + "/b", &spreadB, &why))
            return Failed(why);
        // Must follow the same rule as in Sweep, so that the table states the number of runs
        // actually played.
        const int runs = static_cast<int>(a.seeds > 0 ? a.seeds : 1);
        const std::string table =
            sim::CompareTable(a.compare[0], spreadA, a.compare[1], spreadB, runs);
        if (!platform::WriteFileAtomic(a.run.outDir + "/compare.txt", table, &why))
            return Failed(why);
        if (!a.quiet) std::fputs(table.c_str(), stdout);
        return 0;
    }

    // Runs before a sweep too, so a refused text is reported once, before any child starts. The
    // loaded text itself serves the single run; a sweep passes on the path.
    if (!a.configFile.empty() && !LoadConfig(a.configFile, &a.run.configText, &why))
        return BadArgs(why);

    if (a.seeds > 0) {
        std::vector<sim::Spread> spreads;
        if (!Sweep(a, self, a.configFile, a.run.outDir, &spreads, &why)) return Failed(why);
        const std::string table = "Strategy " + a.run.strategy + ", schedule " +
                                  a.run.schedule.Describe() + ", " + std::to_string(a.run.days) +
                                  " days, seeds " + std::to_string(a.run.seed) + " to " +
                                  std::to_string(a.run.seed + static_cast<uint32_t>(a.seeds) - 1) +
                                  "\n\n" + sim::SpreadTable(spreads, static_cast<int>(a.seeds));
        if (!platform::WriteFileAtomic(a.run.outDir + "/summary.txt", table, &why))
            return Failed(why);
        if (!a.quiet) std::fputs(table.c_str(), stdout);
        return 0;
    }

    sim::RunResult result;
    if (!sim::RunSimulation(a.run, &result, &why)) return Failed(why);
    std::string summary = sim::Summarize(a.run, result);
    // The picture is optional: without it the reason goes into the summary and the exit status
    // stays 0. That is why drawing comes before the summary is written.
    if (!sim::DrawProgress(
            a.run.outDir,
            "Mergeverse, " + a.run.strategy + " player, seed " + std::to_string(a.run.seed), &why))
        summary += "No picture: " + why + "\n";
    if (!platform::WriteFileAtomic(a.run.outDir + "/summary.txt", summary, &why))
        return Failed(why);
    // --quiet silences only the printed copy; the file has been written by now.
    if (!a.quiet) std::fputs(summary.c_str(), stdout);
    return 0;
}
