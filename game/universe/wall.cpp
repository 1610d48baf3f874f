/*
 * Turns an object's bounce off a wall into a note and a glow. OnCollisionEnter goes on only if the
 * object's energy attempt succeeds; ShowEnergyEffect then plays the note, fills Glow and hands the
 * wall to the universe's effects. Scale and glow size are taken from the best kind unlocked, read
 * through Game::Instance, which must exist by the first hit.
 */
#include "game/universe/wall.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/art/audio_sampler.h"
#include "game/config/config_records.h"
#include "game/core/game.h"
#include "game/persistence/game_state_data.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_manager.h"

namespace game {

const ObjectConfig& Wall::topConfig() {
    return Game::Instance->MergeableObjectManager->GetHighestObjectUnlockedConfig();
}

void Wall::Start() {
    if (Collider == nullptr) Collider = gameObject().GetComponent<engine::Collider>();
}

void Wall::OnCollisionEnter(const engine::Collision& collision) {
    other = collision.gameObject().GetComponent<MergeableObject>();
    MergeableObject* target = other.Get();
    if (target == nullptr || !target->AttemptEnergyProduction()) return;
    engine::Vec2 center = target->transform().position();
    engine::Vec2 hit = Collider != nullptr ? Collider->ClosestPoint(center) : center;
    ShowEnergyEffect(*target, hit);
}

void Wall::ShowEnergyEffect(MergeableObject& target, engine::Vec2 worldPosition) {
    PlayNote(target);
    double ratio = target.Config.IncomeValue / topConfig().IncomeValue;
    // The root softens the difference: a kind with a quarter of the top income glows at half size,
    // 75 instead of 150.
    energyGlowSizeLastHit = energyGlowSize * std::sqrt(static_cast<float>(ratio));
    Glow = {true, worldPosition, energyGlowSizeLastHit};
    if (target.UniverseManager != nullptr) target.UniverseManager->Effects->ShowWallGlow(*this);
}

void Wall::PlayNote(const MergeableObject& target) {
    const ObjectConfig& top = topConfig();
    semitones = top.Semitones;
    const std::string& wallName = gameObject().name;
    if (wallName == "BottomCollider")
        noteOffset = 1;
    else if (wallName == "LeftCollider")
        noteOffset = 2;
    else if (wallName == "RightCollider")
        noteOffset = 3;
    else
        noteOffset = 0;
    // Integer division gives 0 for counts 0 to 47, 1 for 48 to 95 and 2 for 96 to 143, so the left
    // wall uses step 2, then 3, then 2.
    if ((NoteOffset / kNotesPerShift) % 2 == 1) ++noteOffset;
    int32_t highest = Game::Instance->PlayerData->HighestCurrentObjectIdUnlocked;
    octave = static_cast<float>(std::min(highest - target.Config.Id, 2));
    // A kind without a scale has no note to play.
    if (semitones.empty()) {
        playedNote = false;
        return;
    }
    // Steps past the scale's end wrap: step 4 in {0, 4, 7} takes index 1, and with octave 1 the
    // note is 12 + 4 = 16.
    selectedNote = octave * 12 + semitones[static_cast<size_t>(noteOffset) % semitones.size()];
    Game* root = Game::Instance;
    playedNote = root->BounceSampler != nullptr && root->BounceSampler->Play(selectedNote);
    if (!playedNote) {
        if (root->MutedBounceSampler != nullptr) root->MutedBounceSampler->Play(selectedNote);
    } else {
        ++NoteOffset;
    }
}

}  // namespace game
