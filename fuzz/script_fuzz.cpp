// libFuzzer target: any byte string read as a play script. Nothing may crash,
// and what the reader accepts must be what the runner can play: counts and
// durations in range, finite, lines in order, a failure naming its line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = script::Parse(text, &error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!std::isfinite(script->clockAtStart) || script->clockAtStart < 0) __builtin_trap();
    int line = 0;
    for (const script::Command& c : script->commands) {
        if (c.line <= line) __builtin_trap();
        line = c.line;
        if (c.frames < 0 || c.frames > 60LL * 86400) __builtin_trap();
        if (!std::isfinite(c.seconds) || c.seconds < 0) __builtin_trap();
        using Kind = script::Command::Kind;
        if ((c.kind == Kind::Hold || c.kind == Kind::Drag) && c.seconds > 86400) __builtin_trap();
        if (c.kind == Kind::Seconds && c.seconds > 3600) __builtin_trap();
        if (c.fromObject.id < -1 || c.toObject.id < -1 || c.fromObject.index < 0 ||
            c.toObject.index < 0)
            __builtin_trap();
    }
    return 0;
}
