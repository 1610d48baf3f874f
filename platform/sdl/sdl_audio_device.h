#pragma once
// Sound through SDL2: one output stream filled by our own mixer in SDL's
// audio callback, so that every voice can have its own rate.

#include <cstdint>
#include <string>

#include "platform/audio_device.h"
#include "platform/audio_mixer.h"

namespace platform {

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const char* Name() const override { return "sdl"; }
    /// Starts SDL's audio and opens the default output (48 kHz, stereo, float).
    bool Open(std::string* error) override;
    void Close() override;
    bool IsAudible() const override { return device_ != 0; }
    void Play(const VoiceStart& voice) override;
    void SetRate(VoiceId voice, float rate) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int channels_ = 2;
    AudioMixer mixer_;
};

}  // namespace platform
