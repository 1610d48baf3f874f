/*
 * Keeps the playing voices in start order, and Mix sums them as mono, bends the sum under full
 * scale and copies it to every output channel. Each voice carries its own fractional read
 * position, which Mix advances by the voice's rate and the ratio of clip rate to output rate.
 * Play, SetRate, Stop and StopAll only edit the voice list, so their effect is heard from the next
 * Mix.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Leaves quiet mixes alone and bends loud peaks smoothly under full scale
// instead of clipping them.
float Limit(float x) {
    constexpr float knee = 0.8f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    // The curve meets the straight part at the knee with the same slope, so there is no audible
    // corner. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
    float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return x < 0 ? -bent : bent;
}

}  // namespace

AudioMixer::AudioMixer(int outputRate, int maxVoices)
    : outputRate_(outputRate > 0 ? outputRate : 48000), maxVoices_(std::max(1, maxVoices)) {
    voices_.reserve(static_cast<size_t>(maxVoices_));
}

void AudioMixer::Play(const VoiceStart& voice) {
    // Mix relies on this check: it reads the clip without testing the pointer and wraps loops by
    // the clip's length, which must not be zero.
    if (voice.id == 0 || !voice.clip || voice.clip->samples.empty() || voice.clip->sampleRate <= 0)
        return;
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // New voices are appended, so the first match is the oldest. When every voice loops, the
        // new one is dropped instead.
        auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& v) { return !v.start.loop; });
        if (oldest == voices_.end()) return;
        voices_.erase(oldest);
    }
    voices_.push_back({voice, 0.0});
}

void AudioMixer::SetRate(VoiceId id, float rate) {
    for (Voice& v : voices_)
        if (v.start.id == id) v.start.rate = rate;
}

void AudioMixer::Stop(VoiceId id) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [id](const Voice& v) { return v.start.id == id; }),
                  voices_.end());
}

void AudioMixer::StopAll() {
    voices_.clear();
}

void AudioMixer::Mix(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    mono_.assign(static_cast<size_t>(frames), 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.start.clip->samples;
        const double size = static_cast<double>(s.size());
        // Clip frames per output frame: a 44100 Hz clip at rate 2 into a 48000 Hz output advances
        // 1.8375. A negative rate counts as 0, which holds the voice on one spot.
        const double step = std::max(0.0f, v.start.rate) * v.start.clip->sampleRate / outputRate_;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= size) {
                if (!v.start.loop) break;
                // Keeps the fraction past the end, so a loop stays in tune: in a clip of 1000
                // samples, 1000.5 becomes 0.5.
                v.position = std::fmod(v.position, size);
            }
            size_t i = static_cast<size_t>(v.position);
            double frac = v.position - static_cast<double>(i);
            // The last sample blends into the first one of a loop, or into silence for a voice
            // that ends.
            float next = i + 1 < s.size() ? s[i + 1] : (v.start.loop ? s[0] : 0.0f);
            mono_[static_cast<size_t>(f)] +=
                v.start.gain * static_cast<float>(s[i] + (next - s[i]) * frac);
            v.position += step;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return !v.start.loop &&
                                            v.position >=
                                                static_cast<double>(v.start.clip->samples.size());
                                 }),
                  voices_.end());
    for (int f = 0; f < frames; ++f) {
        float x = Limit(mono_[static_cast<size_t>(f)]);
        for (int c = 0; c < channels; ++c) out[f * channels + c] = x;
    }
}

}  // namespace platform
