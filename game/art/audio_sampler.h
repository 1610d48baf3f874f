#pragma once
// Pitched notes from a few recordings: a request in semitones plays the
// nearest recording, resampled to the note. Each octave sounds at most once
// per MinNoteDelay of real time, so a burst of bounces does not turn into
// noise; a declined note lets the caller fall back to another sampler.

#include <array>
#include <string>
#include <vector>

#include "engine/object.h"

namespace game {

/// One recording: the audio cue and the pitch it has, in semitones.
struct AudioSample {
    std::string AudioId;
    float Semitones = 0;
};

class AudioSampler : public engine::Component {
public:
    /// Semitones added to every request.
    float PitchOffset = 0;
    /// The recordings; set with the scene.
    std::vector<AudioSample> Samples;
    /// Seconds of real time an octave stays silent after a note.
    float MinNoteDelay = 0.1f;

    /// Plays the note `targetSemitones` (octave 0 from 0 to 11; below 0
    /// counts as octave 0, octave 10 and above are declined). False when
    /// declined or when nothing played.
    bool Play(float targetSemitones);

private:
    std::array<float, 10> nextPlayTime{};
};

}  // namespace game
