#pragma once
// A one-shot effect that removes its object once its particles are gone.

#include "engine/object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleDestroyer : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> particles;
};

}  // namespace game
