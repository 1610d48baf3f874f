/*
 * Runs the simulator once per seed in parallel child processes and condenses their milestones into
 * percentiles and tables. RunSeeds starts copies of the given program, each with its own folder,
 * and collects the milestones file each one leaves there. SpreadOf then groups the times by
 * milestone name, and the table functions turn those spreads into text for reading, into
 * tab-separated values, or into a comparison of two sets. Processes share nothing but the file
 * system, so a milestone's name is what ties the runs together.
 */
#include "apps/mergeverse-sim/sweep.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

extern char** environ;

namespace sim {

// Interpolates between the two nearest ranks. For 10, 20, 40 and p = 90 the rank is 0.9 * 2 = 1.8,
// so the result is 20 + (40 - 20) * 0.8 = 36. The values are taken by copy because they are sorted
// here; an empty list gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = p / 100.0 * static_cast<double>(values.size() - 1);
    const auto low = static_cast<size_t>(std::floor(rank));
    // Stops at the last value, where low + 1 would be out of range: p = 100, or a list of one.
    const size_t high = std::min(values.size() - 1, low + 1);
    const double f = rank - static_cast<double>(low);
    return values[low] + (values[high] - values[low]) * f;
}

std::vector<Spread> SpreadOf(const std::vector<std::vector<Milestone>>& runs) {
    std::vector<std::string> order;
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> values;
    for (const auto& run : runs) {
        for (const Milestone& m : run) {
            // The map sorts by name, so the order of first appearance is kept separately; the test
            // must come before the insertion below it.
            if (values.find(m.name) == values.end()) order.push_back(m.name);
            values[m.name].first.push_back(m.playSeconds);
            values[m.name].second.push_back(m.elapsedSeconds);
        }
    }
    // Unlocks by number, the rest where they first came.
    std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        auto number = [](const std::string& s) {
            // Skips the seven characters of "unlock " and reads the number, so 10 compares above
            // 9, which it would not as text. Other names give -1.
            return s.rfind("unlock ", 0) == 0 ? std::atoi(s.c_str() + 7) : -1;
        };
        const int na = number(a);
        const int nb = number(b);
        return na >= 0 && nb >= 0 && na < nb;
    });
    std::vector<Spread> spreads;
    // Index 0, 1 and 2 of play and elapsed are the 10th, 50th and 90th percentile; the tables
    // below rely on index 1 being the median.
    const double ps[3] = {10, 50, 90};
    for (const std::string& name : order) {
        Spread s;
        s.name = name;
        const auto& [play, elapsed] = values[name];
        // Runs that never got to the milestone have no value in the list, so the percentiles
        // describe only the runs that did. This count shows how many those are.
        s.reached = static_cast<int>(play.size());
        for (int i = 0; i < 3; ++i) {
            s.play[i] = Percentile(play, ps[i]);
            s.elapsed[i] = Percentile(elapsed, ps[i]);
        }
        spreads.push_back(s);
    }
    return spreads;
}

namespace {

// Ties the process id that waitpid reports to the seed and folder of its run.
struct Child {
    pid_t pid = -1;
    uint32_t seed = 0;
    std::string folder;
};

// Starts the program and returns without waiting; the caller has to reap the child. The argument
// array borrows the strings, which must live until the spawn returns.
bool Spawn(const std::string& self, const std::vector<std::string>& args, const std::string& log,
           pid_t* pid, std::string* error) {
    // No shell: the arguments go to the program exactly as given.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: stdout is opened on the log first, then stderr
    // is made a copy of it, so both end up in one file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot start " + self + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

}  // namespace

// Keeps up to `jobs` children running until all seeds are done. After a failed run no new ones
// start, but those already running are still waited for, and the first failure is the one
// reported. `jobs` must be at least 1 for anything to start.
bool RunSeeds(const std::string& self, const std::vector<std::string>& passOn,
              const std::string& outDir, uint32_t firstSeed, int seeds, int jobs,
              std::vector<std::vector<Milestone>>* runs, std::string* error) {
    // One slot per seed is made in advance, so results are in seed order however the children
    // finish.
    runs->assign(static_cast<size_t>(seeds), {});
    std::vector<Child> running;
    std::string failure;
    int next = 0;
    int done = 0;
    auto finish = [&](pid_t pid, int status) {
        auto it = std::find_if(running.begin(), running.end(),
                               [pid](const Child& c) { return c.pid == pid; });
        // waitpid(-1) can report children that were not started here; they are passed over.
        if (it == running.end()) return;
        // Copied, because erasing the entry makes the reference invalid.
        const Child child = *it;
        running.erase(it);
        ++done;
        std::fprintf(stderr, "\r%d of %d runs done", done, seeds);
        std::fflush(stderr);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (failure.empty())
                failure = "the run with seed " + std::to_string(child.seed) +
                          " failed; its output is in " + child.folder + "/run.log";
            return;
        }
        std::string why;
        // With firstSeed 5, the run of seed 7 fills slot 2. The subtraction is unsigned and also
        // undoes a wrap in the addition that made the seed.
        if (!ReadMilestones(child.folder + "/milestones.tsv", &(*runs)[child.seed - firstSeed],
                            &why) &&
            failure.empty())
            failure = why;
    };
    while (done < seeds) {
        while (static_cast<int>(running.size()) < jobs && next < seeds && failure.empty()) {
            Child c;
            c.seed = firstSeed + static_cast<uint32_t>(next);
            c.folder = outDir + "/seed-" + std::to_string(c.seed);
            std::vector<std::string> args = passOn;
            args.insert(args.end(),
                        {"--seed", std::to_string(c.seed), "--out", c.folder, "--quiet"});
            // The log goes into the run's folder, which must exist first.
            std::error_code ec;
            std::filesystem::create_directories(c.folder, ec);
            if (ec) {
                if (error) *error = "cannot make " + c.folder + ": " + ec.message();
                return false;
            }
            if (!Spawn(self, args, c.folder + "/run.log", &c.pid, error)) return false;
            running.push_back(c);
            ++next;
        }
        // Reached with nothing running once a failure has stopped new starts; without this the
        // wait would have no child to wait for.
        if (running.empty()) break;
        int status = 0;
        // Waits for whichever child ends first, which frees its place for the next seed at once.
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        finish(pid, status);
    }
    std::fprintf(stderr, "\n");
    if (!failure.empty()) {
        if (error) *error = failure;
        return false;
    }
    return true;
}

std::string SpreadTable(const std::vector<Spread>& spreads, int runs) {
    std::ostringstream out;
    out << "Milestone             Runs   Play time: 10%      median       90%    "
           "Since install: 10%      median       90%\n";
    for (const Spread& s : spreads) {
        char line[256];
        // The numbers are formatted to text first, so the columns line up by string width. "7/10"
        // means that 7 of 10 runs got there.
        std::snprintf(line, sizeof line, "%-20s %2d/%-2d %14s %11s %11s %21s %11s %11s\n",
                      s.name.c_str(), s.reached, runs, FormatSeconds(s.play[0]).c_str(),
                      FormatSeconds(s.play[1]).c_str(), FormatSeconds(s.play[2]).c_str(),
                      FormatSeconds(s.elapsed[0]).c_str(), FormatSeconds(s.elapsed[1]).c_str(),
                      FormatSeconds(s.elapsed[2]).c_str());
        out << line;
    }
    return out.str();
}

// Writes the same spreads as SpreadTable, but with times as plain seconds and with the
// tab-separated heading a program can read.
std::string SpreadTsv(const std::vector<Spread>& spreads, int runs) {
    std::ostringstream out;
    out << "milestone\treached\truns\tplay_p10\tplay_p50\tplay_p90\telapsed_p10\telapsed_p50\t"
           "elapsed_p90\n";
    for (const Spread& s : spreads) {
        out << s.name << '\t' << s.reached << '\t' << runs;
        for (double v : s.play) out << '\t' << v;
        for (double v : s.elapsed) out << '\t' << v;
        out << '\n';
    }
    return out.str();
}

// Sets the medians of two sweeps side by side. Milestones appear in A's order, followed by those
// that only B reached. `runs` applies to both sides.
std::string CompareTable(const std::string& nameA, const std::vector<Spread>& a,
                         const std::string& nameB, const std::vector<Spread>& b, int runs) {
    std::vector<std::string> order;
    for (const Spread& s : a) order.push_back(s.name);
    for (const Spread& s : b)
        if (std::find(order.begin(), order.end(), s.name) == order.end()) order.push_back(s.name);
    // A null result means that no run on that side reached the milestone.
    auto find = [](const std::vector<Spread>& list, const std::string& name) -> const Spread* {
        for (const Spread& s : list)
            if (s.name == name) return &s;
        return nullptr;
    };
    std::ostringstream out;
    out << "Medians of play time over " << runs << " runs each\n";
    out << "A: " << nameA << "\nB: " << nameB << "\n\n";
    out << "Milestone                      A            B     B - A    B / A\n";
    for (const std::string& name : order) {
        const Spread* sa = find(a, name);
        const Spread* sb = find(b, name);
        auto cell = [runs](const Spread* s) {
            if (s == nullptr) return std::string("not reached");
            std::string t = FormatSeconds(s->play[1]);
            // A median over fewer runs is marked with their number: "2:05 (7)" when 7 of 10 got
            // there.
            if (s->reached < runs) t += " (" + std::to_string(s->reached) + ")";
            return t;
        };
        char line[200];
        std::string diff = "";
        std::string ratio = "";
        if (sa != nullptr && sb != nullptr) {
            const double d = sb->play[1] - sa->play[1];
            // The sign is written separately because FormatSeconds turns negative values into 0.
            // With A at 600 and B at 450 this gives -2:30, and the ratio is 0.75.
            diff = (d < 0 ? "-" : "+") + FormatSeconds(std::fabs(d));
            // The ratio stays blank when A's median is zero, as there is nothing to divide by.
            if (sa->play[1] > 0) {
                char r[32];
                std::snprintf(r, sizeof r, "%.2f", sb->play[1] / sa->play[1]);
                ratio = r;
            }
        }
        std::snprintf(line, sizeof line, "%-20s %12s %12s %9s %8s\n", name.c_str(),
                      cell(sa).c_str(), cell(sb).c_str(), diff.c_str(), ratio.c_str());
        out << line;
    }
    return out.str();
}

}  // namespace sim
