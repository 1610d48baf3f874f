#pragma once
// Many seeded runs at once: each is a child process of this program with its
// own output and data folder, so any batch system can spread the same runs
// over machines. The spread of every milestone is read back from the runs'
// milestones files.

#include <string>
#include <vector>

#include "apps/mergeverse-sim/simulation.h"

namespace sim {

/// A milestone over many runs: how many reached it, and the 10th, 50th and
/// 90th percentiles of the runs that did.
struct Spread {
    std::string name;
    int reached = 0;
    double play[3] = {0, 0, 0};
    double elapsed[3] = {0, 0, 0};
};

/// Percentile `p` (0 to 100) of `values`, linear between ranks; 0 when empty.
double Percentile(std::vector<double> values, double p);

/// The spread of each milestone, in the order the runs first reached them.
std::vector<Spread> SpreadOf(const std::vector<std::vector<Milestone>>& runs);

/// Runs `seeds` copies of this program (`self`) with seeds `firstSeed`,
/// `firstSeed` + 1 ... at most `jobs` at a time, each with `passOn` and its
/// own folder `outDir`/seed-N. Reads their milestones into `runs`. False with
/// `error` set when one fails.
bool RunSeeds(const std::string& self, const std::vector<std::string>& passOn,
              const std::string& outDir, uint32_t firstSeed, int seeds, int jobs,
              std::vector<std::vector<Milestone>>* runs, std::string* error);

/// A table of spreads (play time and time since install).
std::string SpreadTable(const std::vector<Spread>& spreads, int runs);
/// The same as tab-separated values, seconds.
std::string SpreadTsv(const std::vector<Spread>& spreads, int runs);
/// Milestone medians of two sweeps side by side with their difference.
std::string CompareTable(const std::string& nameA, const std::vector<Spread>& a,
                         const std::string& nameB, const std::vector<Spread>& b, int runs);

}  // namespace sim
