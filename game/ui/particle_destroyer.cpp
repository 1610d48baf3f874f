/*
 * Checks the particle system on its own object each frame and destroys that object once the system
 * is missing or no longer alive.
 */
#include "game/ui/particle_destroyer.h"

#include "engine/render/particle_system.h"
#include "engine/scene.h"

namespace game {

void ParticleDestroyer::Start() {
    particles = gameObject().GetComponent<engine::ParticleSystem>();
}

void ParticleDestroyer::Update() {
    if (engine::ParticleSystem* p = particles.Get(); p != nullptr && p->IsAlive()) return;
    gameObject().scene().Destroy(gameObject());
}

}  // namespace game
