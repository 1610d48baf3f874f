#pragma once

#include "game/core/base_manager.h"

namespace game {

/// Not built yet: the options dialog and developer actions; it applies the sound setting.
class OptionsManager : public BaseManager {
public:
    /// The first call applies the saved sound setting.
    void Initialize();
    /// Mutes or unmutes every sound; unmuted, the music plays (looping).
    void SetAudioController(bool isMuted);
};

}  // namespace game
