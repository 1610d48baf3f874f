/*
 * Computes sounds as buffers of float samples, from sines and filtered noise. Each generator sizes
 * its buffer from a length in seconds, then fills it while shaping the loudness over time. Struck
 * notes, glides and noise bursts begin with a short attack and end in a faded tail; the looping
 * pad has neither, since its end must run straight on into its start. MixInto layers finished
 * sounds into one buffer.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

size_t Frames(float seconds, int sampleRate) {
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

// A short linear attack keeps onsets free of clicks.
float Attack(double t) {
    return t < 0.002 ? static_cast<float>(t / 0.002) : 1.0f;
}

// The last few milliseconds fade to silence so that no cue ends on a step.
void FadeTail(std::vector<float>& s, int sampleRate) {
    // At 44100 Hz the fade covers 220 samples, or the whole sound if that is shorter. Index 0
    // counts from the end, so the last sample becomes exactly zero.
    size_t n = std::min(s.size(), static_cast<size_t>(sampleRate / 200));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// A sine by rotation, without a sin() call per sample: at the lengths of
// these sounds the rounding drift stays far below hearing.
struct Oscillator {
    double c = 1, s = 0;    // cos and sin of the phase
    double dc = 1, ds = 0;  // cos and sin of one sample's step
    Oscillator(double frequency, int sampleRate, double phase = 0)
        : c(std::cos(phase)),
          s(std::sin(phase)),
          dc(std::cos(kTwoPi * frequency / sampleRate)),
          ds(std::sin(kTwoPi * frequency / sampleRate)) {}
    double Next() {
        double value = s;
        // Both updates need the old c and s, so the new cosine waits in nc until s is done.
        double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        return value;
    }
};

}  // namespace

float Synth::NoteFrequency(float semitones) {
    return 261.6256f * std::pow(2.0f, semitones / 12.0f);
}

std::vector<float> Synth::Mallet(float frequency, float seconds, int sampleRate, float damping,
                                 float brightness) {
    // Partial ratios of a tuned bar and how fast each dies (e-folds a second).
    struct Partial {
        double ratio, level, decay;
    };
    const Partial partials[] = {
        {1.0, 1.0, 4.5}, {3.93, 0.35, 14.0}, {9.54, 0.12, 30.0}, {2.0, 0.08, 8.0}};
    std::vector<float> s(Frames(seconds, sampleRate));
    for (const Partial& p : partials) {
        double f = frequency * p.ratio;
        // A partial at or above half the sample rate would fold back as a false lower pitch. At
        // 44100 Hz a 3000 Hz note therefore loses its 9.54 partial, which would be at 28620 Hz.
        if (f >= sampleRate / 2.0) continue;
        Oscillator osc(f, sampleRate);
        double level = p.ratio == 1.0 ? p.level : p.level * brightness;
        const double fall = std::exp(-p.decay * damping / sampleRate);
        for (float& v : s) {
            v += static_cast<float>(level * osc.Next());
            level *= fall;
        }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] *= Attack(static_cast<double>(i) / sampleRate);
    Normalize(s, 0.9f);
    FadeTail(s, sampleRate);
    return s;
}

std::vector<float> Synth::Glide(float fromHz, float toHz, float seconds, int sampleRate,
                                float decayPerSecond) {
    std::vector<float> s(Frames(seconds, sampleRate));
    double phase = 0;
    const double ratio = toHz / fromHz;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        // The pitch moves by equal ratios in equal times: halfway from 400 to 1600 Hz it is at 800
        // Hz.
        double f = fromHz * std::pow(ratio, t / seconds);
        // Summing the phase step by step keeps the wave continuous while its frequency changes.
        phase += kTwoPi * f / sampleRate;
        s[i] = static_cast<float>(std::sin(phase) * std::exp(-decayPerSecond * t)) * Attack(t);
    }
    FadeTail(s, sampleRate);
    return s;
}

std::vector<float> Synth::Noise(float seconds, int sampleRate, float cutoffHz, float decayPerSecond,
                                uint32_t seed) {
    std::vector<float> s(Frames(seconds, sampleRate));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    // The share of the gap to each new noise value that y closes per sample; a higher cutoff gives
    // a larger share and a brighter sound.
    const float a =
        1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / static_cast<float>(sampleRate));
    float y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / sampleRate;
        y += a * (white(rng) - y);
        s[i] = y * static_cast<float>(std::exp(-decayPerSecond * t)) * Attack(t);
    }
    Normalize(s, 0.9f);
    FadeTail(s, sampleRate);
    return s;
}

std::vector<float> Synth::LoopingPad(const std::vector<float>& frequencies, float seconds,
                                     int sampleRate, float tremoloHz) {
    std::vector<float> s(Frames(seconds, sampleRate));
    const double length = static_cast<double>(s.size()) / sampleRate;
    // The swell also has to close at the loop point, so it makes a whole number of cycles, at
    // least one.
    const double tremolo = std::max(1.0, std::round(tremoloHz * length)) / length;
    for (size_t n = 0; n < frequencies.size(); ++n) {
        // Rounded to whole cycles per buffer so the loop has no jump: over 2 seconds, 261.6256 Hz
        // becomes 523 / 2 = 261.5 Hz.
        double f = std::round(frequencies[n] * length) / length;
        // Spreads the swells evenly over one cycle, so the notes do not all peak together.
        double offset = kTwoPi * static_cast<double>(n) / static_cast<double>(frequencies.size());
        Oscillator tone(f, sampleRate);
        Oscillator overtone(2 * f, sampleRate);
        Oscillator swell(tremolo, sampleRate, offset);
        for (float& v : s) {
            double level = 0.6 + 0.4 * swell.Next();
            v += static_cast<float>(level * (tone.Next() + 0.15 * overtone.Next()));
        }
    }
    Normalize(s, 0.8f);
    return s;
}

void Synth::MixInto(std::vector<float>& into, const std::vector<float>& sound, float atSeconds,
                    int sampleRate, float gain) {
    size_t start = Frames(atSeconds, sampleRate);
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) into[start + i] += gain * sound[i];
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float max = 0;
    for (float v : samples) max = std::max(max, std::fabs(v));
    // A silent or empty buffer has no peak to scale from, and going on would divide by zero.
    if (max <= 0) return;
    float k = peak / max;
    for (float& v : samples) v *= k;
}

}  // namespace engine
