/*
 * Keeps a log entry for each voice started and edits it as the voice changes. Stopping only marks
 * an entry, so Count still includes voices that have ended.
 */
#include "platform/headless/headless_audio_device.h"

#include <algorithm>

namespace platform {

void HeadlessAudioDevice::Play(const VoiceStart& voice) {
    // A voice without a clip is logged with an empty cue name.
    played_.push_back({voice.id, voice.clip ? voice.clip->name : std::string(), voice.rate,
                       voice.gain, voice.loop, false});
}

void HeadlessAudioDevice::SetRate(VoiceId voice, float rate) {
    // A stopped voice keeps the last rate it had while playing.
    for (Played& p : played_)
        if (p.id == voice && !p.stopped) p.rate = rate;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    for (Played& p : played_)
        if (p.id == voice) p.stopped = true;
}

void HeadlessAudioDevice::StopAll() {
    for (Played& p : played_) p.stopped = true;
}

int HeadlessAudioDevice::Count(const std::string& cue) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const Played& p) { return p.cue == cue; }));
}

}  // namespace platform
