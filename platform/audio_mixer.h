#pragma once
// Mixes voices of mono clips into an output buffer, resampling each voice by
// its own rate (linear interpolation). Not thread-safe: the audio device
// serialises calls with its output thread.

#include <cstdint>
#include <vector>

#include "platform/audio_device.h"

namespace platform {

class AudioMixer {
public:
    /// `outputRate`: frames a second of the buffers Mix fills. At most
    /// `maxVoices` sound together; a new voice beyond that replaces the
    /// oldest one that does not loop.
    explicit AudioMixer(int outputRate = 48000, int maxVoices = 32);

    void Play(const VoiceStart& voice);
    void SetRate(VoiceId voice, float rate);
    void Stop(VoiceId voice);
    void StopAll();

    /// Writes `frames` frames of `channels` interleaved samples (the mono mix
    /// on every channel), replacing what was there. Voices that reach their
    /// clip's end stop.
    void Mix(float* out, int frames, int channels);

    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    int OutputRate() const { return outputRate_; }

private:
    struct Voice {
        VoiceStart start;
        double position = 0;  // in clip frames
    };

    int outputRate_;
    int maxVoices_;
    std::vector<Voice> voices_;
    std::vector<float> mono_;
};

}  // namespace platform
