#pragma once
// Named sound cues played through the audio device the host chose. Cues are
// synthesised by code: a cue is a name, a generator of samples and a gain;
// the samples are made once, at registration, and only when someone can hear
// them (a silent device never needs them).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "platform/audio_device.h"

namespace engine {

/// A playing sound. Calls on a voice that has ended are ignored.
struct Voice {
    uint32_t id = 0;
    bool operator==(const Voice&) const = default;
};

class AudioSystem final : public EngineModule {
public:
    /// Frames a second of every synthesised cue.
    static constexpr int kCueSampleRate = 44100;
    /// Makes a cue's samples at kCueSampleRate.
    using CueGenerator = std::function<std::vector<float>(int sampleRate)>;

    /// `device` is not owned and must outlive this; null: silent.
    explicit AudioSystem(platform::AudioDevice* device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The audio of the running engine (the facade Audio uses it); a silent
    /// one when no engine runs.
    static AudioSystem& Current();
    /// Makes `system` current (null: the silent fallback). Returns the previous one.
    static AudioSystem* SetCurrent(AudioSystem* system);

    /// Registers (or replaces) the cue `name`.
    void RegisterCue(const std::string& name, CueGenerator generator, float gain = 1);
    bool HasCue(const std::string& name) const;
    std::vector<std::string> CueNames() const;
    /// The cue's samples, made now if they were not (for tests and tools).
    const platform::AudioClip* CueClip(const std::string& name);

    /// Plays the cue at its own pitch. None when muted or the cue is unknown
    /// (an unknown name is warned about once).
    std::optional<Voice> PlayCue(const std::string& name, bool loop = false);
    /// Sets the voice's pitch factor: 1 is the cue's own pitch, 2 an octave up.
    void SetPitch(Voice voice, float factor);
    void Stop(Voice voice);
    /// Stops every voice of the cue still known (the latest 64 voices).
    void StopCue(const std::string& name);
    void StopAll();

    /// Muted: everything playing stops and nothing new plays.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }
    /// Whether a real output is behind this.
    bool IsAudible() const { return device_ != nullptr && device_->IsAudible(); }

private:
    struct Cue {
        CueGenerator generator;
        float gain = 1;
        std::shared_ptr<platform::AudioClip> clip;
    };
    struct Started {
        uint32_t id;
        std::string cue;
    };

    void MakeSamples(const std::string& name, Cue& cue);

    platform::AudioDevice* device_;
    std::unordered_map<std::string, Cue> cues_;
    std::vector<std::string> order_;
    std::vector<std::string> warned_;
    std::deque<Started> recent_;
    uint32_t nextVoice_ = 1;
    bool muted_ = false;
};

}  // namespace engine
