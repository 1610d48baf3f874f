// Cost of saving and loading a game of 300 objects: the full sequences (the
// JSON, the encryption, both copies written with fsync) and their parts.
// Runs on a real folder of the temporary directory, so fsync reaches the disk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "game/files/crypto_util.h"
#include "game/files/data_file_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/persistence/record_json.h"
#include "game/persistence/save_copies.h"
#include "platform/crypto/crypto.h"
#include "platform/settings_store.h"

namespace {

// Used both to build the state and to report the objects counter, so the two cannot drift apart.
constexpr int kObjects = 300;

// A game well into a run: 300 objects and the store, powers, gizmos, deals
// and graph such a game has.
game::GameStateData MakeState() {
    // Nothing here depends on the clock or on random numbers, so the benchmarks below all work on
    // equal input. Many entries are brace lists filled by position: reordering a struct's members
    // changes what these values mean.
    game::GameStateData s;
    s.PlayerData.PlayerId = "6f1c2a4e-8b3d-4e5f-9a7b-1c2d3e4f5a6b";
    s.PlayerData.Energy = 1.234567890123e21;
    s.PlayerData.SessionCount = 48;
    s.PlayerData.LastTrustedTimestamp = 1798761600.25;
    // The first value cycles through 0 to 39, the same range as the store entries below. Object 30
    // gets 30 and the position (1110 % 1000 - 500, 2730 % 1800 - 900) = (-390, 30).
    for (int i = 0; i < kObjects; ++i)
        s.MergeableObjects.push_back({i % 40, {(i * 37) % 1000 - 500, (i * 91) % 1800 - 900}});
    for (int i = 0; i < 40; ++i)
        s.ObjectStoreData.push_back({i, i * 3, i * 7, i % 2 == 0, 1798761600.5 + i, 0,
                                     game::ObjectStoreListItemState::Normal, false});
    for (int i = 0; i < 3; ++i) {
        game::PowerStateData p;
        p.StateEnterTrustedGameTime = 1798761000 + i;
        p.PowerConfig.Name = "Income Surge";
        p.PowerConfig.ActiveText = "Income x2";
        p.PowerConfig.IconSpriteName = "power-income";
        p.PowerConfig.Strength = 2;
        p.PowerConfig.Cooldown = 600;
        p.PowerConfig.Duration = 120;
        s.PowerStateData.push_back(p);
    }
    // The positions run from (0, 0) to (555.5, -222.75).
    for (int i = 0; i < 12; ++i)
        s.Gizmos.push_back(
            {game::GizmoType::Bumper, {i * 50.5f, -i * 20.25f}, i % 4, i, 0.5f, 1798760000.0 + i});
    for (int i = 0; i < 10; ++i)
        s.GizmoCollectionData.push_back({game::GizmoType::Bumper, i, i * 2});
    for (int i = 0; i < 3; ++i)
        s.DailyDealData.push_back({game::ResourceType::Gem, 10, game::ResourceType::MergeCoin, 50,
                                   "deals", "Coin pack", false, "icon-coins"});
    s.IncomeGraphData = {0, 1e20, {}};
    // The graph keeps its values as text, and to_string writes out all digits and six decimals:
    // the entry for 1 is "999999984306749440.000000", 25 characters. These long strings add to the
    // size of the JSON.
    for (int i = 0; i < 60; ++i)
        s.IncomeGraphData.DataValues.push_back(std::to_string(1e18f * static_cast<float>(i)));
    s.TestGroupData.push_back({"skip_intro", 2, true});
    return s;
}

// A data folder with its settings store, removed afterwards.
struct Folder {
    // Each benchmark that touches the disk makes one of these before its loop, so setting up and
    // removing the folder are not timed.
    std::string dir;
    game::DataFileManager files;
    std::unique_ptr<platform::SettingsStore> settings;

    Folder() {
        // The process id keeps two programs running at once apart. Within one process the name is
        // the same each time, so a Folder must be gone before the next is made.
        dir = (std::filesystem::temp_directory_path() /
               ("mergeverse-save-bench-" + std::to_string(::getpid())))
                  .string();
        // The folder has to exist before the settings store can create its database file in it.
        std::filesystem::create_directories(dir);
        files.DataPath = dir;
        settings = platform::OpenSqliteSettingsStore(dir + "/settings.sqlite", nullptr);
    }
    ~Folder() {
        // Closes the settings store before its file is deleted from under it.
        settings.reset();
        std::filesystem::remove_all(dir);
    }
};

void Count(benchmark::State& state, const std::string& json) {
    state.counters["objects"] = kObjects;
    state.counters["json_bytes"] = static_cast<double>(json.size());
}

// Serialising is inside the loop because it is part of a full save. The text is declared outside
// so that its size can be reported afterwards.
void BM_SaveFull(benchmark::State& state) {
    Folder folder;
    // Declared after the folder and so destroyed before it, while the files and settings it was
    // given still exist.
    game::SaveCopies copies(folder.files, *folder.settings);
    game::GameStateData s = MakeState();
    std::string json;
    for (auto _ : state) {
        json = game::ToJson(s);
        game::SaveCopies::StoreResult r = copies.Store(json);
        if (!r.fileWritten || !r.settingsWritten) state.SkipWithError("a copy was not written");
    }
    Count(state, json);
}
BENCHMARK(BM_SaveFull)->Unit(benchmark::kMillisecond);

// Stores one save up front, then times reading it back and parsing it. Each pass fills a fresh
// state, so nothing carries over from the pass before.
void BM_LoadFull(benchmark::State& state) {
    Folder folder;
    game::SaveCopies copies(folder.files, *folder.settings);
    std::string json = game::ToJson(MakeState());
    copies.Store(json);
    for (auto _ : state) {
        game::SaveCopies::LoadResult loaded = copies.Load();
        game::GameStateData s;
        // The order matters: the text is dereferenced only after the test that it is there.
        if (!loaded.text || !game::FromJson(*loaded.text, s, nullptr))
            state.SkipWithError("no save loaded");
        benchmark::DoNotOptimize(s);
    }
    Count(state, json);
}
BENCHMARK(BM_LoadFull)->Unit(benchmark::kMillisecond);

// The parts.

void BM_Serialise(benchmark::State& state) {
    game::GameStateData s = MakeState();
    std::string json;
    // Assigning to the outer string keeps the last result for Count.
    for (auto _ : state) benchmark::DoNotOptimize(json = game::ToJson(s));
    Count(state, json);
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMicrosecond);

// The timing includes making and destroying the state, since each pass parses into a new one.
void BM_Parse(benchmark::State& state) {
    std::string json = game::ToJson(MakeState());
    for (auto _ : state) {
        game::GameStateData s;
        benchmark::DoNotOptimize(game::FromJson(json, s, nullptr));
    }
    Count(state, json);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivation(benchmark::State& state) {
    // A salt of 32 bytes, each of them 7. SHA-1 yields 20 bytes, so a 32-byte key takes two PBKDF2
    // blocks of 1000 rounds each, 2000 rounds in all.
    platform::crypto::Bytes salt(32, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::crypto::Pbkdf2HmacSha1("passphrase", salt, 1000, 32));
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_Rijndael256Cbc(benchmark::State& state) {
    std::string json = game::ToJson(MakeState());
    // In CBC the initialisation vector is as long as a block, so 32 bytes here means 256-bit
    // blocks, twice the size of those in AES.
    platform::crypto::Bytes key(32, 1), iv(32, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::crypto::RijndaelCbcEncrypt(
            key, iv, reinterpret_cast<const uint8_t*>(json.data()), json.size()));
    // The total over all passes, from which the library works out bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_Rijndael256Cbc)->Unit(benchmark::kMicrosecond);

void BM_Encrypt(benchmark::State& state) {
    std::string json = game::ToJson(MakeState());
    for (auto _ : state) benchmark::DoNotOptimize(game::CryptoUtil::Encrypt(json, "passphrase"));
    Count(state, json);
}
BENCHMARK(BM_Encrypt)->Unit(benchmark::kMicrosecond);

void BM_Decrypt(benchmark::State& state) {
    std::string json = game::ToJson(MakeState());
    // Encrypted once, outside the timing. If that fails, value() throws, so the loop cannot time
    // an empty input.
    std::string stored = game::CryptoUtil::Encrypt(json, "passphrase").value();
    for (auto _ : state) benchmark::DoNotOptimize(game::CryptoUtil::Decrypt(stored, "passphrase"));
    Count(state, json);
}
BENCHMARK(BM_Decrypt)->Unit(benchmark::kMicrosecond);

// The text is serialised and encrypted beforehand, leaving the file write alone in the loop. The
// counter gives the size of the encrypted text, since that is what reaches the disk.
void BM_WriteFileWithFsync(benchmark::State& state) {
    Folder folder;
    std::string stored = game::CryptoUtil::Encrypt(game::ToJson(MakeState()), "passphrase").value();
    for (auto _ : state)
        if (!folder.files.SaveFile(game::DataFileId::SaveGameState, stored))
            state.SkipWithError("not written");
    state.counters["file_bytes"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_WriteFileWithFsync)->Unit(benchmark::kMillisecond);

// Times setting the value and committing it together. The value is the plain JSON, so no
// encryption by the benchmark enters the figure.
void BM_SettingsCopyCommit(benchmark::State& state) {
    Folder folder;
    std::string json = game::ToJson(MakeState());
    for (auto _ : state) {
        folder.settings->SetString("GameState3", json);
        if (!folder.settings->Save()) state.SkipWithError("not committed");
    }
    Count(state, json);
}
BENCHMARK(BM_SettingsCopyCommit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
