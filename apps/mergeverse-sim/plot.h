#pragma once
// The picture of a run's progress curves (progress.png beside sim.csv),
// drawn by gnuplot when it is installed (Debian: gnuplot-nox).

#include <string>

namespace sim {

/// Writes `outDir`/progress.gp and has gnuplot draw `outDir`/progress.png
/// from `outDir`/sim.csv. False with `error` set when gnuplot is missing or
/// fails; the run itself stands either way.
bool DrawProgress(const std::string& outDir, const std::string& title, std::string* error);

}  // namespace sim
