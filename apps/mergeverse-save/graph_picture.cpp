/*
 * Draws an income graph without a window and saves it as a picture, and finds the sample interval
 * that a player's configuration sets. Both functions build a short-lived engine on a headless
 * backend; the picture also gets a software SDL renderer behind a recording device. The graph goes
 * through the game's own GraphRenderer and card template, so the picture follows changes made
 * there. The file is written under a temporary name and then renamed, so a failed run leaves an
 * existing picture as it was.
 */
#include "apps/mergeverse-save/graph_picture.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "engine/ui/ui_builder.h"
#include "game/art/sprite_catalog.h"
#include "game/config/config.h"
#include "game/config/config_manager.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/economy/graph_renderer.h"
#include "game/scene/income_graph_template.h"
#include "mv_assets.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_render_device.h"
#include "platform/memory_settings_store.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/settings_store.h"

namespace savetool {
namespace {

// The picture's canvas: the card with a margin of the options' panel around it.
const engine::Vec2 kCanvas{800, 440};

}  // namespace

// Copies the stored configuration text, if there is one, into a private store, lets a
// ConfigManager import it there with the built-in text as its default, and returns the interval of
// the configuration the root then points at. A null settings pointer is allowed and leaves the
// store empty.
double GraphIntervalSeconds(const platform::SettingsStore* settings) {
    // Holds the one key the configuration manager reads, so that reading the
    // folder's configuration never writes to the folder's store.
    platform::MemorySettingsStore store;
    const char* key = game::ConfigManager::ConfigDataStoreKey;
    if (settings != nullptr && settings->HasKey(key))
        store.SetString(key, settings->GetString(key, ""));
    platform::HeadlessBackend backend({1, 1});
    engine::EngineConfig config;
    config.backend = &backend;
    config.settings = &store;
    // The engine is given pointers to the store and the backend, so both are declared before it
    // and end after it.
    engine::Engine engine(config);

    // The parts of the game that reading a configuration touches.
    game::Game root;
    game::EventManager events;
    game::ConfigManager manager;
    game::Config none;
    root.EventManager = &events;
    root.ConfigManager = &manager;
    // If the import adopts nothing, root.Config still points here and the result is the interval a
    // fresh Config has.
    root.Config = &none;
    manager.game = &root;
    manager.DefaultConfigTextAsset = std::string(mv_assets::DefaultConfigText());
    manager.ImportLocalConfig();
    return root.Config->IncomeGraphInterval;
}

// Returns false with the reason in *error, which is written without a null test, so the caller
// must pass a valid pointer.
bool WriteGraphPicture(const game::IncomeGraphData& graph, double intervalSeconds,
                       const std::string& path, std::string* error) {
    const platform::WindowSize size{kGraphPictureWidth, kGraphPictureHeight};
    platform::HeadlessBackend backend(size);
    platform::SdlFontService fonts;
    // Only a warning: the picture is still drawn and saved, and the result can be true.
    if (!fonts.HasFont(platform::FontStyle::Regular))
        std::cerr << "mergeverse-save: warning: no DejaVu Sans font found (install "
                     "fonts-dejavu-core): the picture has no texts\n";
    platform::RecordingRenderDevice device(size, [](platform::WindowSize s, std::string* why) {
        return platform::SdlRenderDevice::CreateSoftware(s, why);
    });
    // The layers are shared by the process, so they are reset before this engine is built, in case
    // an earlier one changed them.
    engine::SortingLayers::Reset();
    engine::EngineConfig config;
    config.backend = &backend;
    config.renderDevice = &device;
    config.fonts = &fonts;
    engine::Engine engine(config);
    engine::Screen::SetReferenceSize(kCanvas);
    engine::SpriteRegistry& sprites = engine::SpriteRegistry::Global();
    // The registry is global too. Finding one known sprite is taken to mean that the set is there,
    // so a second picture in the same process doesn't register it again.
    if (sprites.Find("ui-panel") == nullptr) game::RegisterGameSprites(sprites);

    engine::Scene& scene = engine.scene();
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor =
        engine::Color::FromBytes(244, 244, 248);
    engine::ui::UIBuilder ui(scene);
    engine::ui::Canvas& canvas = ui.CreateCanvas("Graph");
    game::GraphRenderer renderer;
    // One position per data value. This and the interval are set before Initialize, and the data
    // is handed over after it.
    renderer.PositionCount = static_cast<int>(graph.DataValues.size());
    renderer.SampleInterval = intervalSeconds;
    renderer.Initialize(game::IncomeGraphTemplate::Build(
        ui, canvas.transform(), {}, game::IncomeGraphTemplate::kSize, renderer));
    renderer.SetPersistenceData(graph);
    scene.FinishLoading();
    engine.RunFrame();  // lays the card out
    engine.RunFrame();

    // A new file beside the target, moved over it once it is whole.
    const std::filesystem::path target(path);
    // A bare "graph.png" has an empty parent path, so the current folder is used. The temporary
    // file has to be in the target's folder because a rename cannot cross file systems.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ".mergeverse-graph-XXXXXX").string();
    // mkstemp replaces the X's inside the string itself, so temporary holds the real file name
    // from here on.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // As any new file of the user's would be (mkstemp makes it private).
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the call above sets 0 and this one puts the
    // user's value straight back.
    umask(mask);
    // With a mask of 022 the file gets 0644.
    fchmod(fd, 0666 & ~mask);
    // The descriptor was only needed to claim the name and set the mode; SaveScreenshot is given
    // the path.
    close(fd);
    std::string why;
    if (!device.SaveScreenshot(temporary, &why)) {
        std::filesystem::remove(temporary);
        *error = why;
        return false;
    }
    std::error_code ec;
    // Replaces an existing target in one step. The error_code form reports a failure through ec
    // instead of throwing, so the temporary file can be removed below.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary);
        *error = ec.message();
        return false;
    }
    return true;
}

}  // namespace savetool
