/*
 * Spawns particles with random start values, moves them each frame and draws them as sprites.
 * Update first emits what is due from bursts and the steady rate, then ages and moves all
 * particles, the new ones included, then removes the dead and finally reports arrivals. Play and
 * Stop only steer the emitting, so living particles carry on after either unless Stop is told to
 * clear them.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/time.h"

namespace engine {
namespace {

std::atomic<uint32_t> seedCounter{0x9E3779B9u};

}  // namespace

float ParticleSystem::Random01() {
    if (rng_ == 0) rng_ = seedCounter.fetch_add(0x6D2B79F5u) | 1u;
    // xorshift32: effects have their own numbers so that showing one never
    // changes the game's seeded draws.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped, not queued, and no old one is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vec2 origin = transform().position();
    float angle;
    if (shape == Shape::Cone) {
        angle = (coneDirection + Range(-0.5f, 0.5f) * coneAngle) * kDeg2Rad;
        p.position = origin;
    } else {
        angle = Range(0, 2 * kPi);
        // The square root spreads the starts evenly over the disc; without it they would crowd the
        // centre. The same angle gives the velocity, so particles fly outwards.
        p.position =
            origin + Vec2{std::cos(angle), std::sin(angle)} * (shapeRadius * std::sqrt(Random01()));
    }
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * Range(startSpeedMin, startSpeedMax);
    // The lower bound keeps Draw from dividing by a zero lifetime.
    p.lifetime = std::max(Range(startLifetimeMin, startLifetimeMax), 1e-3f);
    p.size = Range(startSizeMin, startSizeMax);
    p.rotation = Range(startRotationMin, startRotationMax);
    p.spin = Range(angularVelocityMin, angularVelocityMax);
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (playing_) {
        playTime_ += dt;
        // Bursts fire in list order and the loop stops at the first one not yet due, so the list
        // must be sorted by time. A long frame can fire several.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= playTime_)
            Emit(bursts[nextBurst_++].count);
        // Carries the fraction over to later frames: at 20 a second and 0.02 s a frame, 0.4 is
        // added each time, so the third frame reaches 1.2, emits one and keeps 0.2.
        emitCarry_ += rateOverTime * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (playTime_ >= duration) {
            if (looping) {
                playTime_ = 0;
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }

    GameObject* goal = target.Get();
    const Vec2 goalPos = goal != nullptr ? goal->transform().position() : Vec2{};
    // The power makes drag independent of the frame rate: with drag 0.5, one step of 1 s keeps 0.5
    // of the speed, and two steps of 0.5 s keep about 0.707 each, again 0.5.
    const float keep = std::pow(std::clamp(1.0f - drag, 0.0f, 1.0f), dt);
    int arrived = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.rotation += p.spin * dt;
        if (goal != nullptr && p.age >= homingDelay) {
            if (!p.homing) {
                p.homing = true;
                p.homingFrom = p.position;
            }
            // From where it was to the target, faster and faster, keeping a
            // little of its own motion early on.
            const float span = std::max(p.lifetime - homingDelay, 1e-3f);
            const float u = std::clamp((p.age - homingDelay) / span, 0.0f, 1.0f);
            p.homingFrom += p.velocity * dt;
            p.velocity *= std::pow(0.05f, dt);
            // Squaring u makes the flight speed up: halfway through the homing time only a quarter
            // of the way is done.
            p.position = Vec2::LerpUnclamped(p.homingFrom, goalPos, u * u);
            if (u >= 1) {
                // Pushes the age past the lifetime so that the removal below takes the particle in
                // this same frame.
                p.age = p.lifetime + 1;  // done
                ++arrived;
            }
            continue;
        }
        // A homing particle whose target is gone also ends up here and drifts on with the speed it
        // has left.
        p.velocity *= keep;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Runs after the loop and the removal, so a callback may emit or clear particles without
    // upsetting the iteration.
    if (onParticleArrived)
        for (int i = 0; i < arrived; ++i) onParticleArrived();
}

void ParticleSystem::Draw(RenderContext& context) {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = Color::Lerp(startColor, endColor, t);
        float a = 1;
        if (fadeIn > 0 && t < fadeIn) a = t / fadeIn;
        // With fadeOut 0.3, a particle at t = 0.85 has alpha factor 0.15 / 0.3 = 0.5. Where both
        // fades overlap, the smaller factor counts.
        if (fadeOut > 0 && t > 1 - fadeOut) a = std::min(a, (1 - t) / fadeOut);
        c.a *= a;
        const float size = p.size * mathf::LerpUnclamped(1, endSizeScale, t);
        SpriteStyle style;
        style.color = c;
        style.blend = blend;
        context.DrawSprite(sprite, {p.position, {size, size}, p.rotation}, style);
    }
}

}  // namespace engine
