// Cost of the headless frame loop: a bare engine with N updating components,
// and the whole game scene.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "apps/host/game_host.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/headless/headless_backend.h"

namespace {

// Writes its transform on every update, so each component costs a virtual call plus a rotation
// change rather than an empty update.
struct Spinner : engine::Component {
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        transform().SetLocalRotation(angle);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    platform::HeadlessBackend backend;
    // The backend is declared before the engine that is given its address, so it is destroyed
    // after it.
    engine::Engine engine({.backend = &backend});
    engine.scene().FinishLoading();
    for (int i = 0; i < state.range(0); ++i)
        engine.scene().CreateObject("o").AddComponent<Spinner>();
    for (auto _ : state) engine.RunFrame();
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(300)->Arg(1000);

void BM_GameFrame(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "mergeverse-bench").string();
    // The library may call this function several times while it looks for an iteration count;
    // emptying the folder makes each call start without data saved by the one before.
    std::filesystem::remove_all(dir);
    host::GameHostOptions options;
    options.dataDir = dir;
    options.seed = 1;
    options.infoToStderr = false;
    std::string error;
    auto h = host::GameHost::Create(std::make_unique<platform::HeadlessBackend>(), options, &error);
    if (!h) {
        // The return must follow, because h is null here and the code below uses it.
        state.SkipWithError(error.c_str());
        return;
    }
    h->Start();
    for (auto _ : state) h->Engine().RunFrame();
    state.counters["objects"] = static_cast<double>(h->Engine().scene().ObjectCount());
}
BENCHMARK(BM_GameFrame);

}  // namespace

BENCHMARK_MAIN();
