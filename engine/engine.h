#pragma once
// The engine: one scene, the clocks and the frame loop. The frame loop is
// written once, here, and runs in this order:
//
//  1. platform events: lifecycle notifications (pause, unpause, focus, quit)
//     go to every component; input events update Input and the modules;
//  2. clocks: real time since start-up, scaled game time, frame count;
//  3. Start hooks of new components, then fixed physics steps of scaled time
//     (accumulator, at most kMaxFixedStepsPerFrame a frame): FixedUpdate
//     hooks, then each module's FixedStep (physics steps and then dispatches
//     its buffered contacts);
//  4. Start hooks of components created since, Update hooks, timed routines,
//     LateUpdate hooks, then each module's LateTick (tweens, UI);
//  5. deferred destruction;
//  6. each module's Render, then the back-end ends the frame (present, pace).
//
// While the app is paused or out of focus no frame runs (as on a phone in the
// background): only events are read until it comes back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "platform/backend.h"

namespace platform {
class SettingsStore;
class DeviceClock;
class AudioDevice;
class RenderDevice;
class FontService;
}  // namespace platform

namespace engine {

class PhysicsWorld;
class TweenManager;
class AudioSystem;
class RenderSystem;
namespace ui {
class UISystem;
}

/// A subsystem that joins the frame loop at fixed points (physics, tweens,
/// UI, rendering). Modules run in the order they were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnPlatformEvent(const platform::PlatformEvent& event) {}
    virtual void FixedStep(float dt) {}
    virtual void LateTick() {}
    virtual void Render() {}
};

struct EngineConfig {
    platform::Backend* backend = nullptr;
    platform::SettingsStore* settings = nullptr;
    const platform::DeviceClock* deviceClock = nullptr;
    /// Sound output, not owned; null: silent.
    platform::AudioDevice* audio = nullptr;
    /// Where frames are drawn (the window, or the headless recorder); null draws nothing.
    platform::RenderDevice* renderDevice = nullptr;
    /// Fonts for UI text; null lays text out with estimated metrics.
    platform::FontService* fonts = nullptr;
    std::string dataPath;
    std::string version = "1.0";
    bool debugBuild = false;
    uint32_t seed = 5489u;
};

class Engine {
public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene() { return scene_; }
    platform::Backend& backend() { return *backend_; }
    /// The physics world (a standard module, stepped in FixedStep).
    PhysicsWorld& physics() { return *physics_; }
    /// The value animations (a standard module, ticked in LateTick).
    TweenManager& tweens() { return *tweens_; }
    /// The sound cues (a standard module).
    AudioSystem& audio() { return *audio_; }
    ui::UISystem& ui() { return *ui_; }
    RenderSystem& renderSystem() { return *renderSystem_; }
    /// Adds a module; it runs after those added before it, and always before
    /// the UI and the renderer, which end every frame.
    void AddModule(EngineModule& module);
    void RemoveModule(EngineModule& module);

    /// Delivers `event` in the next frame's event step, after the platform's
    /// own events, as if the platform had sent it (scripted play).
    void QueueEvent(const platform::PlatformEvent& event) { queued_.push_back(event); }

    /// Runs one pass of the loop. Returns false once the app has quit.
    bool RunFrame();
    /// Runs until quit; with `maxFrames` >= 0, asks to quit after that many
    /// frames (through the normal quit notification). Returns frames run.
    long long Run(long long maxFrames = -1);

    bool HasQuit() const { return quit_; }
    bool IsFrozen() const { return paused_ || !focused_; }
    long long FramesRun() const { return framesRun_; }

private:
    void HandleEvent(const platform::PlatformEvent& event);
    void DoQuit();

    platform::Backend* backend_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    Scene scene_;
    std::vector<EngineModule*> modules_;
    std::vector<platform::PlatformEvent> events_;
    std::vector<platform::PlatformEvent> queued_;
    double fixedAccumulator_ = 0;
    bool paused_ = false;
    bool focused_ = true;
    bool quit_ = false;
    long long framesRun_ = 0;
    // The standard modules; they join modules_ last, in this order.
    std::unique_ptr<ui::UISystem> ui_;
    std::unique_ptr<RenderSystem> renderSystem_;
};

}  // namespace engine
