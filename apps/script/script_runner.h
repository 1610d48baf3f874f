#pragma once
// Runs a parsed script against a started game, frame by frame.

#include <cstdio>
#include <string>

#include "apps/script/script.h"

namespace host {
class GameHost;
}

namespace script {

class ScriptClock;

class ScriptRunner {
public:
    /// Every command's output goes to `out` (dump, echo) and failures to `err`.
    ScriptRunner(host::GameHost& host, ScriptClock& clock, std::FILE* out = stdout, std::FILE* err = stderr);

    /// Runs every command; the game quits at the end (if the script did not).
    /// Returns 0 when every command succeeded, 1 at the first failure (after
    /// quitting the game normally, so it still saves).
    int Run(const Script& script);

private:
    bool Execute(const Command& c);
    /// Runs `n` frames; false when the game has quit.
    bool Frames(long long n);
    bool Fail(const Command& c, const std::string& why);

    host::GameHost& host_;
    ScriptClock& clock_;
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace script
