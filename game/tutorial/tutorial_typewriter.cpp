/*
 * Typing is driven by accumulated time: Start resets the state, and each Step turns the elapsed
 * time into a letter count until the line is whole.
 */
#include "game/tutorial/tutorial_typewriter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/ui/text.h"
#include "game/util/helpers.h"

namespace game {

void TutorialTypewriter::Start(engine::ui::Text* text, const std::string& line, float letterSeconds,
                               const std::string& letterCue) {
    // This also drops the old completion, so OnComplete has to be called after Start, not before
    // it.
    Stop();
    target = text;
    cue = letterCue;
    secondsPerLetter = letterSeconds;
    elapsed = 0;
    timeScale = 1;
    shown = 0;
    length = Helpers::VisibleLength(line);
    if (target != nullptr) target->text = line;
    if (letterSeconds <= 0 || length == 0) {
        shown = length;
        if (target != nullptr) target->maxVisibleCharacters = -1;
        return;
    }
    if (target != nullptr) target->maxVisibleCharacters = 0;
    running = true;
}

void TutorialTypewriter::Step(float seconds) {
    if (!running) return;
    elapsed += std::max(0.0f, seconds) * timeScale;
    const float total = static_cast<float>(length) * secondsPerLetter;
    // Rounding up shows the first letter on the first positive step: 10 letters at 0.05 s make 0.5
    // s, and 0.12 s gives 2.4, so 3 letters.
    const float progress = std::min(elapsed, total) / total * static_cast<float>(length);
    const int count = std::min(length, static_cast<int>(std::ceil(progress)));
    if (count > shown) {
        shown = count;
        if (target != nullptr) target->maxVisibleCharacters = count;
        if (!cue.empty()) engine::Audio::PlayCue(cue);
    }
    if (elapsed < total) return;
    running = false;
    // The callback is moved out and the state cleared first, so it may itself start another line
    // and register a new completion.
    std::function<void()> done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done();
}

void TutorialTypewriter::Stop() {
    running = false;
    onComplete = nullptr;
}

}  // namespace game
