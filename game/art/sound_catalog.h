#pragma once
// The game's sounds by cue name, made by code at start-up: the notes of the
// two bounce samplers and every cue the game plays.

#include <string_view>
#include <vector>

#include "game/art/audio_sampler.h"

namespace engine {
class AudioSystem;
}

namespace game {

/// Every cue name the game plays (bounce notes excluded).
const std::vector<std::string_view>& GameSoundCueNames();

/// The bounce sampler's recordings: a struck bar every 6 semitones from
/// C4 (semitone 0) to C7.
const std::vector<AudioSample>& BounceSamplerRecordings();
/// The muted sampler's: the same bar damped and quieter, every octave.
const std::vector<AudioSample>& MutedBounceSamplerRecordings();

/// Registers every cue and recording into `audio`.
void RegisterGameSounds(engine::AudioSystem& audio);

}  // namespace game
