#pragma once
// Sound output seen from the engine: voices of mono clips, each with its own
// playback rate (a rate of 2 plays an octave higher and twice as fast).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A mono sound: samples in -1..1 at `sampleRate` frames a second.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
};

/// Voice ids are chosen by the caller; 0 is never a voice.
using VoiceId = uint32_t;

struct VoiceStart {
    VoiceId id = 0;
    /// Kept alive by the device while the voice sounds. A silent device
    /// accepts a clip without samples.
    std::shared_ptr<const AudioClip> clip;
    float rate = 1;
    float gain = 1;
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Short name for logs ("sdl", "silent").
    virtual const char* Name() const = 0;
    /// Opens the output. Returns false with `error` set when there is none.
    virtual bool Open(std::string* error) = 0;
    /// Closes the output; every voice stops. Also done by the destructor.
    virtual void Close() = 0;
    /// False for a device nobody hears: callers need not make samples for it.
    virtual bool IsAudible() const = 0;

    /// Starts a voice. Calls for voices that have ended are ignored.
    virtual void Play(const VoiceStart& voice) = 0;
    virtual void SetRate(VoiceId voice, float rate) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
};

}  // namespace platform
