#pragma once
// Timed routines: C++20 coroutines that wait on game time, real time, the
// next frame or a condition, resumed on the main thread after the per-frame
// updates. A routine belongs to a component and stops with it.
//
//     engine::Routine PrestigeManager::CheckLoop() {
//         while (true) {
//             co_await engine::WaitForSecondsRealtime(engine::Random::Range(5.0f, 10.0f));
//             Check();
//         }
//     }
//     ...
//     StartRoutine(CheckLoop());
//
// The body runs at once up to its first co_await, as a coroutine started by
// the game expects.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0;  ///< game or real time at which it resumes
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool finished = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.promise().finished; }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes once `seconds` of scaled game time have passed (at least one frame).
detail::WaitAwaiter WaitForSeconds(float seconds);
/// Resumes once `seconds` of real time have passed (at least one frame).
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
/// Resumes in the first frame in which `condition` is true (checked each frame).
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Resumes in the first frame in which `condition` is false.
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

/// Runs the routines of one scene. Owned by the scene.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    /// Resumes every routine whose wait is over. Routines started during the
    /// tick are first checked in the next tick.
    void Tick(double gameTime, double realTime);
    size_t Count() const { return entries_.size(); }
    bool IsRunning(RoutineHandle handle) const;

private:
    struct Entry {
        uint64_t id;
        const Component* owner;
        std::weak_ptr<char> ownerLife;
        Routine::Handle handle;
        bool stopped = false;
    };
    bool Ready(Entry& e, double gameTime, double realTime) const;
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    bool ticking_ = false;
};

}  // namespace engine
