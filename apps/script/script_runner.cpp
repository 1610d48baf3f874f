#include "apps/script/script_runner.h"

#include <cmath>

#include "apps/host/game_host.h"
#include "apps/script/script_clock.h"
#include "apps/script/state_query.h"
#include "engine/time.h"
#include "game/core/game.h"

namespace script {

using Type = platform::PlatformEvent::Type;

ScriptRunner::ScriptRunner(host::GameHost& host, ScriptClock& clock, std::FILE* out, std::FILE* err)
    : host_(host), clock_(clock), out_(out), err_(err) {}

int ScriptRunner::Run(const Script& script) {
    int status = 0;
    for (const Command& c : script.commands) {
        if (!Execute(c)) {
            status = 1;
            break;
        }
        if (host_.Engine().HasQuit()) break;
    }
    if (!host_.Engine().HasQuit()) {
        host_.Engine().QueueEvent({Type::Quit});
        host_.Engine().RunFrame();
    }
    std::string error;
    if (!clock_.Keep(&error)) std::fprintf(err_, "mergeverse: cannot keep the script clock: %s\n", error.c_str());
    return status;
}

bool ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n; ++i)
        if (!host_.Engine().RunFrame()) return false;
    return true;
}

bool ScriptRunner::Fail(const Command& c, const std::string& why) {
    std::fprintf(err_, "line %d: %s\n  %s\n", c.line, c.source.c_str(), why.c_str());
    return false;
}

bool ScriptRunner::Execute(const Command& c) {
    engine::Engine& engine = host_.Engine();
    switch (c.kind) {
        case Command::Kind::Frames: Frames(c.frames); return true;
        case Command::Kind::Seconds: {
            // Game time at the current time scale; a stopped clock would never
            // get there, so the wait is bounded by an hour of frames.
            double until = engine::Time::timeAsDouble() + c.seconds;
            long long guard = 60LL * 3600;
            while (engine::Time::timeAsDouble() < until - 1e-9) {
                if (--guard < 0) return Fail(c, "game time did not advance (time scale " +
                                                    std::to_string(engine::Time::timeScale()) + ")");
                if (!engine.RunFrame()) return true;
            }
            return true;
        }
        case Command::Kind::Suspend:
            engine.QueueEvent({Type::Pause});
            Frames(1);
            return true;
        case Command::Kind::Resume:
            engine.QueueEvent({Type::Unpause});
            Frames(1);
            return true;
        case Command::Kind::Quit:
            engine.QueueEvent({Type::Quit});
            engine.RunFrame();
            return true;
        case Command::Kind::Clock: clock_.Advance(c.seconds); return true;
        case Command::Kind::Expect: {
            std::string error;
            StateQuery query(*host_.Game());
            Value actual = query.Get(c.path, &error);
            if (!error.empty()) return Fail(c, error);
            if (!Compare(actual, c.op, c.value, &error))
                return Fail(c, error.empty() ? "expected " + c.path + " " + c.op + " " + c.value + ", actual " + actual.Show()
                                             : error);
            return true;
        }
        case Command::Kind::Dump:
            std::fprintf(out_, "%s\n", StateQuery(*host_.Game()).DumpJson().c_str());
            std::fflush(out_);
            return true;
        case Command::Kind::Echo:
            std::fprintf(out_, "%s\n", c.name.c_str());
            std::fflush(out_);
            return true;
        case Command::Kind::Tap:
        case Command::Kind::Hold:
        case Command::Kind::Drag:
        case Command::Kind::Screenshot: return Fail(c, "this command needs the UI, which this build does not have yet");
    }
    return true;
}

}  // namespace script
