/*
 * Picks the recording nearest to a requested note, plays it and shifts its pitch, with a separate
 * time limit for each octave.
 */
#include "game/art/audio_sampler.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/time.h"

namespace game {

bool AudioSampler::Play(float targetSemitones) {
    // 25 semitones fall in octave 2; -3 gives -1, raised to 0. PitchOffset does not count here.
    int octave = static_cast<int>(std::floor(targetSemitones / 12.0f));
    if (octave < 0) octave = 0;
    if (octave >= static_cast<int>(nextPlayTime.size())) return false;
    float now = engine::Time::realtimeSinceStartup();
    if (!(now > nextPlayTime[static_cast<size_t>(octave)])) return false;
    if (Samples.empty()) return false;

    const float wanted = PitchOffset + targetSemitones;
    const AudioSample* best = &Samples.front();
    for (const AudioSample& s : Samples)
        if (std::fabs(s.Semitones - wanted) < std::fabs(best->Semitones - wanted)) best = &s;

    auto voice = engine::Audio::PlayCue(best->AudioId);
    nextPlayTime[static_cast<size_t>(octave)] = now + MinNoteDelay;
    if (!voice) return false;
    // Twelve semitones double the rate: a note 2 above its recording plays at about 1.12.
    engine::Audio::SetPitch(*voice, std::pow(2.0f, (wanted - best->Semitones) / 12.0f));
    return true;
}

}  // namespace game
