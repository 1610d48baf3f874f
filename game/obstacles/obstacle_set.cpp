#include "game/obstacles/obstacle_set.h"

#include <vector>

#include "engine/random.h"
#include "game/obstacles/rotator.h"
#include "game/obstacles/translator.h"

namespace game {

void ObstacleSet::Initialize() {
    // A kind the set does not have draws nothing, so a still set leaves the
    // game's random stream (and a seeded run) as it was.
    std::vector<Rotator*> rotators;
    gameObject().GetComponentsInChildren(rotators, true);
    if (!rotators.empty()) {
        float r = engine::Random::value();
        for (Rotator* rotator : rotators)
            rotator->transform().SetLocalRotation(rotator->RotationSpeed * r * 360);
    }
    std::vector<Translator*> translators;
    gameObject().GetComponentsInChildren(translators, true);
    if (!translators.empty()) {
        float phase = engine::Random::value();
        for (Translator* translator : translators) translator->SetProgress(phase);
    }
}

}  // namespace game
