#pragma once
// The game's way into the sound of the running engine (main thread only).
//
//     if (auto voice = engine::Audio::PlayCue("on-merge")) engine::Audio::SetPitch(*voice, 1.5f);

#include <optional>
#include <string>

#include "engine/audio/audio_system.h"

namespace engine {

class Audio {
public:
    static AudioSystem& System() { return AudioSystem::Current(); }
    /// None when nothing played (muted, or no such cue).
    static std::optional<Voice> PlayCue(const std::string& name, bool loop = false) {
        return System().PlayCue(name, loop);
    }
    static void SetPitch(Voice voice, float factor) { System().SetPitch(voice, factor); }
    static void Stop(Voice voice) { System().Stop(voice); }
    static void StopCue(const std::string& name) { System().StopCue(name); }
    static void SetMuted(bool muted) { System().SetMuted(muted); }
    static bool IsMuted() { return System().IsMuted(); }
};

}  // namespace engine
