/*
 * Picks up the script clock's time from the data folder when built and writes the current time
 * back when asked.
 */
#include "apps/script/script_clock.h"

#include <charconv>

#include "game/numbers/number_text.h"
#include "platform/files.h"

namespace script {

ScriptClock::ScriptClock(platform::Backend& backend, const std::string& dataDir)
    : backend_(backend), dataDir_(dataDir) {
    if (auto text = platform::ReadFile(Path())) {
        double kept = 0;
        auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), kept);
        if (ec == std::errc() && kept > kFirstStart) start_ = kept;
    }
    // UtcNowSeconds adds the back-end's time again, so the clock reads exactly the starting time
    // at this moment.
    start_ -= backend_.RealTimeSeconds();
}

bool ScriptClock::Keep(std::string* error) const {
    return platform::WriteFileAtomic(Path(), game::FormatGeneral(UtcNowSeconds()) + "\n", error);
}

}  // namespace script
