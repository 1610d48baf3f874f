#pragma once
// Simple particle effects: bursts and a steady rate of sprites that fly out
// from the object, slow down, fall, spin, grow or shrink, and fade. A
// target turns them into flying icons: after a delay each particle homes in
// on the target and reports its arrival (currency icons flying to the HUD).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/render_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    enum class Shape {
        Circle,  ///< start anywhere within `shapeRadius`, fly outwards
        Cone,    ///< start at the centre, fly within `coneAngle` around `coneDirection`
    };
    struct Burst {
        float time = 0;  ///< seconds after Play
        int count = 1;
    };

    /// Not owned; null draws squares of the colour.
    const Sprite* sprite = nullptr;
    platform::BlendMode blend = platform::BlendMode::Alpha;
    /// Seconds one cycle lasts; with `looping` the cycle repeats.
    float duration = 1;
    bool looping = false;
    /// Plays when the component is enabled.
    bool playOnAwake = false;
    /// Unscaled real time (UI effects) instead of game time.
    bool useUnscaledTime = false;
    int maxParticles = 500;

    float startLifetimeMin = 1, startLifetimeMax = 1;      ///< seconds
    float startSpeedMin = 100, startSpeedMax = 200;        ///< units per second
    float startSizeMin = 20, startSizeMax = 20;            ///< units
    float startRotationMin = 0, startRotationMax = 0;      ///< degrees
    float angularVelocityMin = 0, angularVelocityMax = 0;  ///< degrees per second
    Color startColor = Color::White();
    /// The colour is blended toward this over the particle's life (alpha included).
    Color endColor = Color::White();
    /// Size at the end of life, as a factor of the start size.
    float endSizeScale = 1;
    /// Fractions of the life over which the particle fades in and out.
    float fadeIn = 0;
    float fadeOut = 0.3f;
    /// Units per second squared, downwards.
    float gravity = 0;
    /// Fraction of the speed lost per second (0..1).
    float drag = 0;

    Shape shape = Shape::Circle;
    float shapeRadius = 0;
    float coneDirection = 90;  ///< degrees, counter-clockwise from +x
    float coneAngle = 30;      ///< full spread, degrees

    float rateOverTime = 0;  ///< particles a second while playing
    std::vector<Burst> bursts;

    /// Flying icons: when set, every particle homes in on this object's
    /// position from `homingDelay` seconds of age on, arriving at the end of
    /// its life. Weak: a destroyed target lets the particles simply fade.
    Ref<GameObject> target;
    float homingDelay = 0.3f;
    /// Called once for every particle that reaches the target.
    std::function<void()> onParticleArrived;

    void Play();
    /// Stops emitting; with `clear` the living particles vanish too.
    void Stop(bool clear = false);
    /// Emits `count` particles at once (playing or not).
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seeds this effect's own random numbers (effects never draw from the game's).
    void SetSeed(uint32_t seed) { rng_ = seed != 0 ? seed : 1; }

    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& context) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Vec2 homingFrom;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float spin = 0;
        bool homing = false;
    };
    float Random01();
    float Range(float a, float b) { return a + (b - a) * Random01(); }
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    uint32_t rng_;
};

}  // namespace engine
