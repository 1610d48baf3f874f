#pragma once
// Small sound synthesis for code-made cues: struck bars, glides, noise, and
// mixing them on a timeline. Every function returns mono samples in -1..1.

#include <cstdint>
#include <vector>

namespace engine {

class Synth {
public:
    /// Frequency of the note `semitones` above C4 (261.63 Hz); negative goes down.
    static float NoteFrequency(float semitones);

    /// A struck wooden bar: a fundamental with the bar's inharmonic partials,
    /// each dying away on its own. `damping` above 1 shortens the ring (a
    /// muted bar); `brightness` scales the upper partials.
    static std::vector<float> Mallet(float frequency, float seconds, int sampleRate,
                                     float damping = 1, float brightness = 1);
    /// A sine gliding from `fromHz` to `toHz` (exponentially), with a soft
    /// attack and a decay of `decayPerSecond` (e-folds a second).
    static std::vector<float> Glide(float fromHz, float toHz, float seconds, int sampleRate,
                                    float decayPerSecond);
    /// Noise through a one-pole low-pass at `cutoffHz`, decaying at
    /// `decayPerSecond`; `seed` makes it repeatable.
    static std::vector<float> Noise(float seconds, int sampleRate, float cutoffHz,
                                    float decayPerSecond, uint32_t seed);
    /// Sine chord that loops seamlessly over `seconds`: each note is nudged
    /// to a whole number of cycles in the loop; `tremoloHz` (also whole
    /// cycles) moves its level gently.
    static std::vector<float> LoopingPad(const std::vector<float>& frequencies, float seconds,
                                         int sampleRate, float tremoloHz);

    /// Adds `gain` x `sound` into `into` from `atSeconds` on, growing it as needed.
    static void MixInto(std::vector<float>& into, const std::vector<float>& sound, float atSeconds,
                        int sampleRate, float gain = 1);
    /// Scales so that the loudest sample is `peak`.
    static void Normalize(std::vector<float>& samples, float peak);
};

}  // namespace engine
