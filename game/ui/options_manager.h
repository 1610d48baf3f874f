#pragma once

#include "game/core/base_manager.h"

namespace game {

/// The options and developer actions.
class OptionsManager : public BaseManager {
public:
    /// The first call applies the saved sound setting.
    void Initialize();
    /// Mutes or unmutes every sound; unmuted, the music plays (looping).
    void SetAudioController(bool isMuted);
};

}  // namespace game
