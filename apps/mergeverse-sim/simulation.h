#pragma once
// One simulated player: the real game, headless, with no drawing and no
// sound, played by a strategy over days of a schedule. Sessions are played
// frame by frame (1/60 s each, as fast as the machine goes); time away is
// not played: the game is suspended, the device clock and the network time
// jump to the next session, and the game's own resume works out what
// happened meanwhile.

#include <cstdint>
#include <string>
#include <vector>

#include "apps/mergeverse-sim/player.h"
#include "apps/mergeverse-sim/schedule.h"

namespace sim {

struct RunOptions {
    Schedule schedule;
    int days = 3;
    uint32_t seed = 1;
    std::string strategy = "engaged";
    /// Empty: the shipped configuration.
    std::string configText;
    /// Where sim.csv, milestones.tsv and the game's data folder go.
    std::string outDir = "mergeverse-sim-out";
    /// The progress bar on stderr.
    bool progress = true;
};

/// A moment the player reached: seconds of play and seconds since the install.
struct Milestone {
    std::string name;
    double playSeconds = 0;
    double elapsedSeconds = 0;
};

struct RunResult {
    std::vector<Milestone> milestones;
    double playSeconds = 0;
    /// Wall time of the whole run and of its sessions alone.
    double wallSeconds = 0;
    double sessionWallSeconds = 0;
    long long frames = 0;
    HandCounts hands;
    int32_t highestKind = 0;
    int32_t prestigeCount = 0;
    double energy = 0;
};

/// Plays the run; false with `error` set when the game cannot start or the
/// output cannot be written.
bool RunSimulation(const RunOptions& options, RunResult* result, std::string* error);

/// The milestones file of a run folder: "name<TAB>play<TAB>elapsed" lines.
bool WriteMilestones(const std::string& path, const std::vector<Milestone>& milestones,
                     std::string* error);
bool ReadMilestones(const std::string& path, std::vector<Milestone>* milestones,
                    std::string* error);

/// "1d 02:03:04" or "02:03" (minutes and seconds under an hour).
std::string FormatSeconds(double seconds);

/// The summary shown on stdout and kept in summary.txt.
std::string Summarize(const RunOptions& options, const RunResult& result);

}  // namespace sim
