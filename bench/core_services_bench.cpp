// Cost of the per-frame core services: the tween manager at its planned
// capacity (1000 tweens and 300 sequences), the mixer at its voice limit, and
// making the game's sounds at start-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/tween/tweens.h"
#include "game/art/sound_catalog.h"
#include "platform/audio_mixer.h"

namespace {

void BM_TweenStep(benchmark::State& state) {
    engine::TweenManager manager;
    engine::TweenManager* previous = engine::TweenManager::SetCurrent(&manager);
    const int tweens = static_cast<int>(state.range(0));
    const int sequences = static_cast<int>(state.range(1));
    // One slot per plain tween and two per sequence, 1600 floats for {1000, 300}. The vector gets
    // its full size here because the lambdas in floatTo keep a reference to it and an index for as
    // long as the tweens run.
    std::vector<float> values(static_cast<size_t>(tweens + 2 * sequences));
    auto floatTo = [&](size_t i, float to) {
        return engine::Tweens::To<float>(
            {}, [&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, to,
            1.0f);
    };
    // Endless loops keep the tweens from finishing, so the load stays the same however many steps
    // the library chooses to time.
    for (int i = 0; i < tweens; ++i)
        floatTo(static_cast<size_t>(i), 1).SetLoops(-1, engine::LoopType::Yoyo);
    for (int i = 0; i < sequences; ++i) {
        // Sequences take the slots after the plain tweens: with 1000 tweens, sequence 2 uses 1004
        // and 1005.
        size_t at = static_cast<size_t>(tweens + 2 * i);
        engine::Tweens::NewSequence()
            .Append(floatTo(at, 1))
            .Join(floatTo(at + 1, 2))
            .AppendCallback([] {})
            .SetLoops(-1);
    }
    for (auto _ : state) manager.Step(1.0f / 60, 1.0f / 60);
    state.counters["tweens"] = tweens;
    state.counters["sequences"] = sequences;
    state.counters["alive"] = manager.Count();
    // Put back before manager is destroyed on return, so that the current pointer is not left on a
    // dead object.
    engine::TweenManager::SetCurrent(previous);
}
BENCHMARK(BM_TweenStep)->Args({100, 30})->Args({1000, 300});

void BM_MixBuffer(benchmark::State& state) {
    platform::AudioMixer mixer(48000, 32);
    auto clip = std::make_shared<platform::AudioClip>();
    clip->sampleRate = 44100;
    clip->samples.assign(44100 * 2, 0.1f);
    for (platform::VoiceId id = 1; id <= static_cast<platform::VoiceId>(state.range(0)); ++id)
        mixer.Play({id, clip, 0.8f + 0.01f * static_cast<float>(id), 1.0f, true});
    // 512 frames of 2 channels, allocated once so that the timed loop only mixes.
    std::vector<float> out(512 * 2);
    for (auto _ : state) mixer.Mix(out.data(), 512, 2);
    state.counters["voices"] = mixer.VoiceCount();
    state.counters["frames"] = 512;
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32);

void BM_MakeGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        // A new system in each pass makes registration start from nothing; its construction and
        // destruction, and the summing of samples below, are timed too.
        engine::AudioSystem audio(nullptr);
        game::RegisterGameSounds(audio);
        size_t samples = 0;
        for (const std::string& name : audio.CueNames())
            samples += audio.CueClip(name)->samples.size();
        state.counters["samples"] = static_cast<double>(samples);
    }
}
BENCHMARK(BM_MakeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
