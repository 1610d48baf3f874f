// mergeverse-colours: the colour-vision check of the shipped palette. Every
// object kind and gizmo is measured as the game draws it, seen as each
// colour-vision mode sees it, and every pair that can meet on screen must
// differ by at least the threshold (CIEDE2000).

#include <mv_assets.h>
#include <mv_build_settings.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/mergeverse-colours/colour_check.h"
#include "apps/mergeverse-config/config_check.h"
#include "game/config/config.h"

namespace {

// The defaults named in this text are typed by hand, from colourcheck::Options (6, 10, 4, 20 and
// 10) and from the locals in main (5 and 200000), so a default changed there has to be changed
// here too. It is printed with fputs and not as a format, so a percent sign needs no doubling.
constexpr const char* kUsage =
    "Usage: mergeverse-colours check [--steps N] [--threshold DE] [--normal DE] [--roles DE]\n"
    "                                [--closest K]\n"
    "       mergeverse-colours design [--iterations N]\n"
    "\n"
    "check: measures every object kind of the shipped configuration and every\n"
    "gizmo as the game draws it (its sprite, tinted by the palette of the mode,\n"
    "over its universe's background), simulates protanopia, deuteranopia and\n"
    "tritanopia with the matrices of Machado, Oliveira and Fernandes (2009,\n"
    "severity 1.0, on linear RGB), and prints, per mode, the smallest CIEDE2000\n"
    "difference of the pairs that can meet on screen: object kinds at most N\n"
    "steps apart in the chain (default 6) and every two gizmo kinds. The output\n"
    "is Markdown (docs/accessibility.md holds a copy). It then measures the\n"
    "HUD's role colours (the buttons' and meters' green, blue, orange, red and\n"
    "grey) against each other per mode, as flat colours.\n"
    "\n"
    "design: searches colours for the three deficiency modes, starting from the\n"
    "shipped tables, and prints them for game/accessibility/colour_palette.cpp.\n"
    "\n"
    "Options:\n"
    "  --steps N        chain distance of the object pairs checked (default 6)\n"
    "  --threshold DE   the smallest difference allowed in the colour-vision\n"
    "                   modes (default 10)\n"
    "  --normal DE      the same in Normal, today's colours (default 4)\n"
    "  --roles DE       the same for the HUD role colours in the colour-vision\n"
    "                   modes (default 20; 10 in Normal)\n"
    "  --closest K      closest pairs listed per mode (default 5)\n"
    "  --iterations N   steps of the search (default 200000)\n"
    "  --help           print this help and exit\n"
    "\n"
    "Exit status: 0 when every pair reaches the threshold in every mode, 1 when\n"
    "one does not, 2 for bad arguments or a configuration that does not read.\n";

// Returns the exit status as well as printing, so main can end with "return BadArgs(...)". The
// message goes to stderr, which keeps stdout for the Markdown report alone.
int BadArgs(const std::string& message) {
    std::fprintf(stderr, "mergeverse-colours: %s\nTry 'mergeverse-colours --help'.\n",
                 message.c_str());
    return 2;
}

// Accepts a text only if strtod used it up: "4.5" passes, "10x" stops at the x and fails. *out is
// written even when the result is false, so callers must test the result first.
bool Number(const std::string& text, double* out) {
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    // For an empty text strtod leaves end at the terminating zero, which looks like a full read,
    // hence the separate empty test.
    return !text.empty() && end != nullptr && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for among all arguments before anything is checked, so it also wins in a
    // command line that is otherwise wrong, and exits with 0.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    if (args.empty()) return BadArgs("missing command ('check' or 'design')");
    const std::string command = args[0];
    if (command != "check" && command != "design")
        return BadArgs("unknown command '" + command + "'");

    colourcheck::Options options;
    int closest = 5;
    int iterations = 200000;
    // Options come in pairs of name and number, and both commands accept the same set: "design
    // --closest 3" is valid although the search never uses the value.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        double value = 0;
        // The number is read before the name is known, so an unknown option with nothing numeric
        // after it is reported as needing a number.
        if (i + 1 >= args.size() || !Number(args[i + 1], &value))
            return BadArgs("'" + a + "' needs a number");
        // From here args[i] is the value while a still refers to the option's name, which is how
        // the last branch can print both.
        ++i;
        // A value out of range fails its branch's condition and falls through to the error at the
        // end. Fractions are cut for the whole-number options: "--steps 2.7" gives 2, and "--steps
        // 0.5" is refused because the test comes before the cast.
        if (a == "--steps" && value >= 1)
            options.chainSteps = static_cast<int>(value);
        else if (a == "--threshold" && value > 0)
            options.threshold = value;
        else if (a == "--normal" && value > 0)
            options.normalThreshold = value;
        else if (a == "--roles" && value > 0)
            options.roleThreshold = value;
        else if (a == "--closest" && value >= 0)
            closest = static_cast<int>(value);
        else if (a == "--iterations" && value >= 0)
            iterations = static_cast<int>(value);
        else
            return BadArgs("unknown option or bad value '" + a + " " + args[i] + "'");
    }

    std::unique_ptr<game::Config> config;
    // The empty function means that the lines logged during the read are dropped; only the verdict
    // is used, in the error below.
    const configcheck::ConfigCheckResult read = configcheck::CheckConfigText(
        mv_assets::DefaultConfigText(), false, mv_build::kAppVersion, {}, &config);
    // config is filled for a refused text too, so the pointer alone doesn't tell whether the
    // configuration counts; adopted has to be tested.
    if (!read.adopted || config == nullptr)
        return BadArgs("the shipped configuration does not read: " + read.verdict);

    // A search has no pass or fail, so design returns 0 whatever colours it finds.
    if (command == "design") {
        std::fputs(colourcheck::DesignPalette(*config, options, iterations).c_str(), stdout);
        std::fputs(colourcheck::DesignRoles(options, iterations).c_str(), stdout);
        return 0;
    }
    const colourcheck::Report report =
        colourcheck::RunColourCheck(*config, colourcheck::ShippedPalette(), options);
    std::fputs(colourcheck::FormatReport(report, closest).c_str(), stdout);
    // Of the role thresholds only the colour-vision one follows --roles; the Normal one stays at
    // the default in Options.
    const colourcheck::RoleReport roles =
        colourcheck::RunRoleCheck(game::ColourPalette::RoleColour, options);
    std::fputs(("\n" + colourcheck::FormatRoleReport(roles)).c_str(), stdout);
    // Both reports are already printed at this point, so a failing run still shows its figures.
    // One failed check of the two is enough for status 1.
    return report.Passed() && roles.Passed() ? 0 : 1;
}
