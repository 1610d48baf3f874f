#pragma once
// The universe benchmarks' measure: the game's frame beside a bare physics
// world's step, each timed alone, with what each world had touching.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace bench {

struct SideBySide {
    double gameSeconds = 0;
    double bareSeconds = 0;
    long long frames = 0;
    long long gameContacts = 0;
    long long bareContacts = 0;

    /// The per-frame counters both benchmarks report.
    void Report(benchmark::State& state) const {
        const double f = static_cast<double>(frames);
        state.counters["game_us"] = gameSeconds / f * 1e6;
        state.counters["bare_us"] = bareSeconds / f * 1e6;
        state.counters["ratio"] = gameSeconds / bareSeconds;
        state.counters["touching"] = static_cast<double>(gameContacts) / f;
        state.counters["bare_touching"] = static_cast<double>(bareContacts) / f;
    }
};

/// Each iteration: the game's frame (timed, and the iteration's time), then
/// `between()` (untimed: what brings the bare world up to the game's), then
/// `stepBare()` (timed), and `bareTouching()` counts the bare world's
/// touching contacts.
template <class Between, class StepBare, class BareTouching>
SideBySide RunSideBySide(benchmark::State& state, engine::Engine& engine, Between between,
                         StepBare stepBare, BareTouching bareTouching) {
    using Clock = std::chrono::steady_clock;
    SideBySide run;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.RunFrame();
        auto t1 = Clock::now();
        between();
        auto t2 = Clock::now();
        stepBare();
        auto t3 = Clock::now();
        double game = std::chrono::duration<double>(t1 - t0).count();
        run.gameSeconds += game;
        run.bareSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(game);
        ++run.frames;
        run.gameContacts += engine.physics().TouchingCount();
        run.bareContacts += bareTouching();
    }
    return run;
}

}  // namespace bench
