/*
 * Wires the modules together, publishes the shared state they need and drives everything one frame
 * at a time. RunFrame gathers platform and queued events and hands each to HandleEvent, which
 * either notifies the scene of a lifecycle change or passes input to Input and then the modules.
 * Unless frozen, it goes on to advance the clocks, catch up on fixed steps, run the updates and
 * render. Quitting takes a round trip: a request goes to the back-end, and the loop ends when the
 * Quit event reaches DoQuit.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/audio/audio_system.h"
#include "engine/input.h"
#include "engine/physics/physics_world.h"
#include "engine/random.h"
#include "engine/render/fonts.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"

namespace engine {

// The back-end is dereferenced here, so config.backend must not be null.
Engine::Engine(const EngineConfig& config)
    : backend_(config.backend),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenManager>(TweenManager::kDefaultTweenCapacity,
                                             TweenManager::kDefaultSequenceCapacity)),
      audio_(std::make_unique<AudioSystem>(config.audio)) {
    Application::Configure(config.dataPath, config.settings, config.deviceClock,
                           backend_->IsHeadless(), config.version, config.debugBuild);
    Time::ResetClocks(backend_->RealTimeSeconds());
    Input::Reset();
    Random::InitState(config.seed);
    TweenManager::SetCurrent(tweens_.get());
    AudioSystem::SetCurrent(audio_.get());
    // Standard modules, in frame-loop order.
    AddModule(*physics_);
    AddModule(*tweens_);
    AddModule(*audio_);
    Fonts::Set(config.fonts);
    Screen::Reset();
    ui_ = std::make_unique<ui::UISystem>(scene_, *backend_);
    renderSystem_ = std::make_unique<RenderSystem>(scene_, config.renderDevice);
    // The UI goes in before the renderer, so its Render call comes first each frame.
    AddModule(*ui_);
    AddModule(*renderSystem_);
}

// The scene is cleared while every module still exists, because component teardown can call into
// them.
Engine::~Engine() {
    // Components may still kill animations or stop sounds on their way out.
    scene_.Clear();
    // Clears the current pointers only if they still refer to this engine's objects, so that an
    // instance installed later by someone else stays in place.
    if (&TweenManager::Current() == tweens_.get()) TweenManager::SetCurrent(nullptr);
    if (&AudioSystem::Current() == audio_.get()) AudioSystem::SetCurrent(nullptr);
    renderSystem_.reset();
    ui_.reset();
    Fonts::Set(nullptr);
}

// Inserts before the first UI or renderer entry, or at the end while neither is listed. With
// physics, tweens, audio, UI, renderer in the list, a new module lands between audio and UI.
void Engine::AddModule(EngineModule& module) {
    auto last = std::find_if(modules_.begin(), modules_.end(), [&](const EngineModule* m) {
        return m == static_cast<EngineModule*>(ui_.get()) ||
               m == static_cast<EngineModule*>(renderSystem_.get());
    });
    // The UI and renderer are appended instead; otherwise adding the renderer would place it in
    // front of the UI.
    if (&module == static_cast<EngineModule*>(ui_.get()) ||
        &module == static_cast<EngineModule*>(renderSystem_.get()))
        last = modules_.end();
    modules_.insert(last, &module);
}

// Modules must not be added or removed from inside a module hook: RunFrame and HandleEvent are
// iterating over this vector then.
void Engine::RemoveModule(EngineModule& module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), &module), modules_.end());
}

void Engine::HandleEvent(const platform::PlatformEvent& e) {
    using T = platform::PlatformEvent::Type;
    switch (e.type) {
        case T::Pause:
            // Repeated notifications are dropped here and in the cases below, so components hear
            // of each change once.
            if (paused_) return;
            paused_ = true;
            scene_.BroadcastApplicationPause(true);
            return;
        case T::Unpause:
            if (!paused_) return;
            paused_ = false;
            scene_.BroadcastApplicationPause(false);
            return;
        case T::FocusLost:
            if (!focused_) return;
            focused_ = false;
            scene_.BroadcastApplicationFocus(false);
            return;
        case T::FocusGained:
            if (focused_) return;
            focused_ = true;
            scene_.BroadcastApplicationFocus(true);
            return;
        case T::Quit:
            DoQuit();
            return;
        default:
            // Input is updated first, so a module that queries it while handling the event sees
            // the new state.
            Input::Apply(e);
            for (EngineModule* m : modules_) m->OnPlatformEvent(e);
            return;
    }
}

// Destroyed objects are flushed here because RunFrame returns early on quit and does not reach its
// own flush.
void Engine::DoQuit() {
    if (quit_) return;
    quit_ = true;
    scene_.BroadcastApplicationQuit();
    scene_.FlushDestroyed();
}

bool Engine::RunFrame() {
    if (quit_) return false;

    // 1. Platform events.
    Input::BeginFrame();
    events_.clear();
    backend_->PollEvents(events_);
    // Synthetic events (scripted play) come after the platform's own.
    events_.insert(events_.end(), queued_.begin(), queued_.end());
    // Emptied before dispatch, so an event queued by a handler waits for the next frame.
    queued_.clear();
    for (const auto& e : events_) {
        HandleEvent(e);
        if (quit_) return false;
    }
    if (IsFrozen()) {
        // In the background: no clocks, no updates, no rendering.
        backend_->EndFrame(0.05);
        ++framesRun_;
        return true;
    }

    // 2. Clocks.
    Time::AdvanceFrame(backend_->RealTimeSeconds());

    // 3. Fixed steps of scaled time. New components start first, as they
    // must before their first FixedUpdate.
    scene_.RunStarts();
    // Time left over carries to the next frame: with 0.02 s steps, 0.05 s runs two steps and keeps
    // 0.01 s.
    fixedAccumulator_ += Time::deltaTime();
    const double fixedDt = Time::fixedDeltaTime();
    // Frame times are sums of floats: a hair of tolerance keeps a 1/60 s frame
    // from missing its 1/60 s step.
    const double tolerance = fixedDt * 1e-4;
    int steps = 0;
    Time::SetInFixedStep(true);
    while (fixedAccumulator_ >= fixedDt - tolerance && steps < kMaxFixedStepsPerFrame) {
        scene_.RunFixedUpdates();
        for (EngineModule* m : modules_) m->FixedStep(static_cast<float>(fixedDt));
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    Time::SetInFixedStep(false);
    // After a stall the backlog is cut to one step. With 0.02 s steps and 0.5 s accumulated, eight
    // steps use 0.16 s, and the remaining 0.34 s shrinks to 0.02 s, so later frames are not spent
    // catching up.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixedDt);

    // 4. Per-frame updates, routines, late updates, tweens.
    scene_.RunStarts();
    scene_.RunUpdates();
    scene_.Routines().Tick(Time::timeAsDouble(), Time::realtimeSinceStartupAsDouble());
    scene_.RunLateUpdates();
    for (EngineModule* m : modules_) m->LateTick();

    // 5. Deferred destruction.
    scene_.FlushDestroyed();

    // A quit asked for during the frame arrives as the quit notification.
    if (Application::isQuitRequested()) {
        Application::ClearQuitRequest();
        backend_->RequestQuit();
    }

    // 6. Render and present.
    for (EngineModule* m : modules_) m->Render();
    int fps = Application::targetFrameRate();
    backend_->EndFrame(fps > 0 ? 1.0 / fps : 0.0);
    ++framesRun_;
    return true;
}

// Frozen passes are not counted towards the limit. The limit is checked after a pass, so even 0
// runs one, and frames that run before the Quit event arrives are still added to the result.
long long Engine::Run(long long maxFrames) {
    long long frames = 0;
    bool quitAsked = false;
    while (!quit_) {
        if (!RunFrame()) break;
        if (!IsFrozen()) ++frames;
        if (maxFrames >= 0 && frames >= maxFrames && !quitAsked) {
            quitAsked = true;
            backend_->RequestQuit();
        }
    }
    return frames;
}

}  // namespace engine
