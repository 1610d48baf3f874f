/*
 * Holds a table of named cues and turns play requests into numbered voices on an optional output
 * device. Registration runs a cue's generator at once if the device is audible; otherwise the
 * samples wait until CueClip asks for them. Playing hands the device a shared clip under a fresh
 * voice id, and the id and cue name go into a short history that StopCue searches. One system at a
 * time is current, with a deviceless one standing in when none is set.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {
namespace {

AudioSystem* g_current = nullptr;

AudioSystem& Silent() {
    static AudioSystem silent(nullptr);
    return silent;
}

constexpr size_t kRecentVoices = 64;

}  // namespace

AudioSystem::AudioSystem(platform::AudioDevice* device) : device_(device) {}

AudioSystem::~AudioSystem() {
    // Clears the global only while it still points here, so destroying an older system leaves its
    // replacement current.
    if (g_current == this) g_current = nullptr;
    if (device_ != nullptr) device_->StopAll();
}

AudioSystem& AudioSystem::Current() {
    return g_current != nullptr ? *g_current : Silent();
}

AudioSystem* AudioSystem::SetCurrent(AudioSystem* system) {
    return std::exchange(g_current, system);
}

void AudioSystem::RegisterCue(const std::string& name, CueGenerator generator, float gain) {
    // Replacing a cue drops its old clip but keeps its place in order_, because only a new name is
    // appended.
    auto [it, added] = cues_.insert_or_assign(name, Cue{std::move(generator), gain, nullptr});
    if (added) order_.push_back(name);
    if (IsAudible()) MakeSamples(name, it->second);
}

void AudioSystem::MakeSamples(const std::string& name, Cue& cue) {
    // An empty clip counts as not made, so the placeholder PlayCue leaves is replaced once real
    // samples are wanted.
    if (cue.clip && !cue.clip->samples.empty()) return;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    clip->sampleRate = kCueSampleRate;
    if (cue.generator) clip->samples = cue.generator(kCueSampleRate);
    cue.clip = std::move(clip);
}

bool AudioSystem::HasCue(const std::string& name) const {
    return cues_.count(name) != 0;
}

std::vector<std::string> AudioSystem::CueNames() const {
    return order_;
}

const platform::AudioClip* AudioSystem::CueClip(const std::string& name) {
    auto it = cues_.find(name);
    if (it == cues_.end()) return nullptr;
    MakeSamples(name, it->second);
    return it->second.clip.get();
}

std::optional<Voice> AudioSystem::PlayCue(const std::string& name, bool loop) {
    if (muted_) return std::nullopt;
    auto it = cues_.find(name);
    if (it == cues_.end()) {
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Log::Warning("Audio cue not found: " + name);
        }
        return std::nullopt;
    }
    Cue& cue = it->second;
    if (!cue.clip) {
        // Nobody hears this output: a clip with a name and no samples will do.
        cue.clip = std::make_shared<platform::AudioClip>();
        cue.clip->name = name;
        cue.clip->sampleRate = kCueSampleRate;
    }
    Voice voice{nextVoice_++};
    // Id 0 means no voice to SetPitch and Stop, so the counter skips it when it wraps around.
    if (nextVoice_ == 0) nextVoice_ = 1;
    if (device_ != nullptr) device_->Play({voice.id, cue.clip, 1.0f, cue.gain, loop});
    recent_.push_back({voice.id, name});
    if (recent_.size() > kRecentVoices) recent_.pop_front();
    return voice;
}

void AudioSystem::SetPitch(Voice voice, float factor) {
    if (device_ != nullptr && voice.id != 0) device_->SetRate(voice.id, factor);
}

void AudioSystem::Stop(Voice voice) {
    if (device_ != nullptr && voice.id != 0) device_->Stop(voice.id);
}

void AudioSystem::StopCue(const std::string& name) {
    for (const Started& s : recent_)
        if (s.cue == name) Stop(Voice{s.id});
}

void AudioSystem::StopAll() {
    if (device_ != nullptr) device_->StopAll();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    if (muted) StopAll();
}

}  // namespace engine
