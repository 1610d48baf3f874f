#pragma once

#include "engine/object.h"

namespace game {

/// Plays pitched notes from a few recordings.
class AudioSampler : public engine::Component {
public:
    /// Plays the note `targetSemitones`, or declines (false).
    virtual bool Play(float targetSemitones) { return false; }
};

}  // namespace game
