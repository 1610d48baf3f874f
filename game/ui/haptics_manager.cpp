/*
 * Plays light, medium and heavy vibrations through one helper that checks the mute flag, so the
 * direct calls, Impact and the glue event all respect it. The flag is kept in the player data.
 */
#include "game/ui/haptics_manager.h"

#include "engine/log.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "platform/haptics.h"

namespace game {
namespace {

void Play(const HapticsManager& manager, platform::HapticImpact impact, const char* line) {
    if (manager.IsMuted()) return;
    if (manager.Haptics != nullptr) manager.Haptics->Play(impact);
    // Logged even when there is nothing to play the impact, but not while muted.
    if (manager.Verbose) engine::Log::Info(line);
}

}  // namespace

void HapticsManager::ColdBoot() {
    game->EventManager->onObjectsManuallyGlued.Subscribe(this, &HapticsManager::MediumImpact);
}

bool HapticsManager::IsMuted() const {
    // Without player data vibration counts as on, and SetIsMuted then has no effect.
    return game != nullptr && game->PlayerData != nullptr && game->PlayerData->HapticsIsMuted;
}

void HapticsManager::SetIsMuted(bool value) {
    if (game != nullptr && game->PlayerData != nullptr) game->PlayerData->HapticsIsMuted = value;
}

void HapticsManager::LightImpact() {
    Play(*this, platform::HapticImpact::Light, "Light Impact");
}

void HapticsManager::MediumImpact() {
    Play(*this, platform::HapticImpact::Medium, "Medium Impact");
}

void HapticsManager::HeavyImpact() {
    Play(*this, platform::HapticImpact::Heavy, "Heavy Impact");
}

void HapticsManager::Impact(float intensity, float light, float medium, float heavy) {
    if (IsMuted()) return;
    // Tested from the strongest down, so thresholds must rise from light to heavy. With 1, 3 and
    // 6, an intensity of 6 is medium and 7 is heavy.
    if (intensity > heavy)
        HeavyImpact();
    else if (intensity > medium)
        MediumImpact();
    else if (intensity > light)
        LightImpact();
}

}  // namespace game
