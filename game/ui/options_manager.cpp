#include "game/ui/options_manager.h"

#include "engine/audio/audio.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"

namespace game {

void OptionsManager::Initialize() {
    if (coldBoot && game != nullptr && game->PlayerData != nullptr)
        SetAudioController(game->PlayerData->SoundIsMuted);
    BaseManager::Resume();
}

void OptionsManager::SetAudioController(bool isMuted) {
    engine::Audio::SetMuted(isMuted);
    if (isMuted) {
        engine::Audio::StopCue("main_loop");
    } else {
        engine::Audio::StopCue("main_loop");
        engine::Audio::PlayCue("main_loop", true);
    }
}

}  // namespace game
