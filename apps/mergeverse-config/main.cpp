// mergeverse-config: checks a configuration text before it ships or goes on
// the config server. It reads the text exactly as the game reads its
// configuration at its first start (the configuration manager, verbose), so
// every line it prints is a line the game would log.

#include <mv_build_settings.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/mergeverse-config/config_check.h"

namespace {

// Used as a printf format whose one %s is the app version, so a literal percent sign added here
// must be written twice.
constexpr const char* kUsage =
    "Usage: mergeverse-config check [--developer-build] FILE\n"
    "\n"
    "Reads the configuration text FILE the way the game reads its configuration\n"
    "when it first starts on a device, prints every line the game would log while\n"
    "doing so (each bad cell, each skipped sheet), and ends with one summary line:\n"
    "adopted or refused, the ConfigVersion, and the rows read from each sheet.\n"
    "\n"
    "A text is adopted when every sheet reads, its ConfigVersion is above 0 and\n"
    "its minimum client version lets this app version (%s) run.\n"
    "\n"
    "Options:\n"
    "  --developer-build  check as a developer build, which also adopts version 0\n"
    "  --help             print this help and exit\n"
    "\n"
    "Exit status: 0 when the text would be adopted, 1 when it would be refused,\n"
    "2 for a missing file or bad arguments.\n";

// Gives back the status for main to return, 2, which keeps a wrong call apart from a refused text
// (1).
int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse-config: %s\nTry 'mergeverse-config --help'.\n",
                 message.c_str());
    return 2;
}

// Prints the log lines while the text is being read and the summary after them, so the summary is
// the last line of stdout.
int Check(const std::string& path, bool developerBuild) {
    // Binary mode hands the check the file's bytes unchanged, with no line-end conversion on
    // platforms that would do one.
    std::ifstream in(path, std::ios::binary);
    if (!in) return BadArgs("cannot read '" + path + "'");
    std::stringstream content;
    // An empty file adds nothing and only marks the stream as failed; content.str() is then an
    // empty text, and the check still runs on it.
    content << in.rdbuf();
    // Every line the game would log, in order, on stdout.
    const configcheck::ConfigCheckResult result = configcheck::CheckConfigText(
        content.str(), developerBuild, mv_build::kAppVersion, [](std::string_view line) {
            // A string_view need not end in a zero, so the line is written by its length and not
            // with a call such as puts.
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        });
    std::printf("%s: %s; ConfigVersion %d; %s\n", path.c_str(), result.verdict.c_str(),
                result.version, result.sheets.c_str());
    // The status follows adopted and not the log: a text with complaints about single cells still
    // gives 0 if it is adopted.
    return result.adopted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before the command is checked, so "mergeverse-config --help" works without one.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::printf(kUsage, mv_build::kAppVersion);
            return 0;
        }
    if (args.empty()) return BadArgs("missing command (only 'check' exists)");
    if (args[0] != "check") return BadArgs("unknown command '" + args[0] + "'");

    bool developerBuild = false;
    std::string path;
    // The flag and the file may come in either order. Anything that starts with two dashes is
    // taken as an option, so a file with such a name has to be given as "./--name"; a single dash
    // is taken as part of a file name.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--developer-build")
            developerBuild = true;
        else if (args[i].starts_with("--"))
            return BadArgs("unknown option '" + args[i] + "'");
        else if (path.empty())
            path = args[i];
        else
            return BadArgs("check takes one file");
    }
    // Also catches an empty argument, since an empty path means that no file was given yet.
    if (path.empty()) return BadArgs("check needs a file");
    return Check(path, developerBuild);
}
