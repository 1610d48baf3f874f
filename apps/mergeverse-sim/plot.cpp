/*
 * Draws a run's sim.csv as a two-panel picture by writing a gnuplot script beside it and running
 * gnuplot as a child process. The order matters: the program is looked up and the names are
 * checked before anything is written, the script is saved before the child starts, and the child
 * is waited for before success is reported. The script is left in the output folder, so a drawing
 * that failed can be repeated by hand.
 */
#include "apps/mergeverse-sim/plot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace sim {
namespace {

// Tries the folders of PATH in order and returns the first match that may be executed, or an empty
// string. Empty PATH entries are skipped, so they do not stand for the current folder here.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// gnuplot reads file names inside quotes; a quote or backslash in the
// folder's name would end them early, so those are refused.
bool SafeForScript(const std::string& text) {
    return text.find_first_of("'\"\\\n") == std::string::npos;
}

}  // namespace

bool DrawProgress(const std::string& outDir, const std::string& title, std::string* error) {
    const std::string gnuplot = FindOnPath("gnuplot");
    if (gnuplot.empty()) {
        if (error) *error = "gnuplot is not installed (Debian: apt install gnuplot-nox)";
        return false;
    }
    if (!SafeForScript(outDir) || !SafeForScript(title)) {
        if (error) *error = "the output folder's name holds a quote or a backslash";
        return false;
    }
    const std::string csv = outDir + "/sim.csv";
    const std::string png = outDir + "/progress.png";
    std::ostringstream gp;
    // The plots address sim.csv by column position: 3 is play_seconds, 5 energy, 6 income_rate, 7
    // highest_kind, 8 prestige_count and 9 gizmos. Inserting a column before these in the CSV
    // shifts the curves. 1/0 is gnuplot's undefined value and drops points a log axis cannot show.
    gp << "set terminal pngcairo size 1200,900 font 'DejaVu Sans,11'\n"
       << "set output '" << png << "'\n"
       << "set datafile separator ','\n"
       // Against play time: the curves of the sessions join end to end, and
       // the time away shows as the jump it makes at the next session.
       << "hours(s) = s / 3600.0\n"
       << "set multiplot layout 2,1 title '" << title << "'\n"
       << "set grid\n"
       << "set key left top\n"
       << "set logscale y\n"
       << "set format y '10^{%T}'\n"
       << "set ylabel 'Energy, Energy per second'\n"
       << "plot '" << csv << "' using (hours($3)):($5 > 0 ? $5 : 1/0) skip 1 with lines lw 2 "
       << "title 'Energy', '' using (hours($3)):($6 > 0 ? $6 : 1/0) skip 1 with lines lw 2 "
       << "title 'income rate'\n"
       << "unset logscale y\n"
       << "set format y '%g'\n"
       << "set xlabel 'hours of play'\n"
       << "set ylabel 'kind, count'\n"
       << "plot '" << csv << "' using (hours($3)):7 skip 1 with steps lw 2 title 'highest kind', "
       << "'' using (hours($3)):8 skip 1 with steps lw 2 title 'Regenesis count', "
       << "'' using (hours($3)):9 skip 1 with steps lw 2 title 'gizmos'\n"
       << "unset multiplot\n";
    const std::string script = outDir + "/progress.gp";
    if (!platform::WriteFileAtomic(script, gp.str(), error)) return false;
    // The array borrows the buffers of gnuplot and script, so both strings must live until the
    // spawn returns; the null ends the list.
    std::vector<char*> argv{const_cast<char*>(gnuplot.c_str()), const_cast<char*>(script.c_str()),
                            nullptr};
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // gnuplot's own remarks go nowhere; its exit status says whether it drew.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below.
    const int rc = posix_spawn(&pid, gnuplot.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot start gnuplot: " + std::string(std::strerror(rc));
        return false;
    }
    int status = 0;
    // A child ended by a signal has no exit status, so WIFEXITED is tested before WEXITSTATUS is
    // read.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "gnuplot could not draw " + png + " (see " + script + ")";
        return false;
    }
    return true;
}

}  // namespace sim
