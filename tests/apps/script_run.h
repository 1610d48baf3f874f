#pragma once
// Runs a script's text on a headless game, as the script tests all do.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "apps/script/script.h"
#include "apps/script/script_clock.h"
#include "apps/script/script_runner.h"
#include "tests/support/headless_game.h"

namespace scripttest {

/// The script runner's exit status for `text` on `hg`'s game (-1, and a
/// failure, when the text does not parse); what it wrote to its error
/// stream into `errors`, when given. Without `quitAtEnd` the game plays on
/// after the script, for the next piece.
inline int RunScript(testsupport::HeadlessGame& hg, const std::string& text,
                     std::string* errors = nullptr, bool quitAtEnd = true) {
    std::string why;
    auto script = script::Parse(text, &why);
    EXPECT_TRUE(script) << why;
    if (!script) return -1;
    std::FILE* err = std::tmpfile();
    std::FILE* out = std::tmpfile();
    script::ScriptClock clock(hg.Backend(), hg.DataDir());
    int status = script::ScriptRunner(hg.Host(), clock, out, err).Run(*script, quitAtEnd);
    if (errors) {
        std::rewind(err);
        char buffer[4096];
        size_t n = std::fread(buffer, 1, sizeof buffer, err);
        errors->assign(buffer, n);
    }
    std::fclose(err);
    std::fclose(out);
    return status;
}

}  // namespace scripttest
