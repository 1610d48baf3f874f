#pragma once
// No sound: every voice is accepted and written down, nothing is heard. Tests
// read what the game played.

#include <string>
#include <vector>

#include "platform/audio_device.h"

namespace platform {

class HeadlessAudioDevice final : public AudioDevice {
public:
    struct Played {
        VoiceId id = 0;
        std::string cue;  ///< the clip's name
        float rate = 1;   ///< the latest rate set
        float gain = 1;
        bool loop = false;
        bool stopped = false;
    };

    const char* Name() const override { return "silent"; }
    bool Open(std::string* error) override { return true; }
    void Close() override { StopAll(); }
    bool IsAudible() const override { return false; }
    void Play(const VoiceStart& voice) override;
    void SetRate(VoiceId voice, float rate) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;

    /// Every voice started, oldest first.
    const std::vector<Played>& Voices() const { return played_; }
    /// How many voices of the clip `cue` were started.
    int Count(const std::string& cue) const;
    void Clear() { played_.clear(); }

private:
    std::vector<Played> played_;
};

}  // namespace platform
