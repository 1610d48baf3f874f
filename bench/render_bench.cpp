// Cost of drawing a frame: the universe's background picture, 300 objects
// with trails and a HUD-sized canvas (resource strip, a dialog with texts
// and buttons, a scroll view of store cards, the tab bar), at 540 x 960 and
// at 1080 x 1920: with SDL's software renderer off screen (every
// screenshot), in a window with the present (what a player without a GPU
// sees: run under Xvfb, see docs/performance.md), and with the headless
// recorder every test frame goes through.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_builder.h"
#include "game/art/sprite_catalog.h"
#include "game/universe/universe_background.h"
#include "game/universe/universe_background_renderer.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_render_device.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

using engine::Color;
using engine::Vec2;

// 540 x 960 or 1080 x 1920: the drawing is in canvas units, so both show the same frame.
platform::WindowSize SizeOf(int64_t height) {
    // Multiplying before dividing keeps the integer arithmetic exact: 960 * 9 / 16 is 540 and 1920
    // * 9 / 16 is 1080, while 9 / 16 taken first would be 0.
    return {static_cast<int>(height * 9 / 16), static_cast<int>(height)};
}

// Flies in a straight line and bounces off the universe's walls, as objects do.
struct Bouncer : engine::Component {
    // In units per second: Update multiplies it by the frame's delta time.
    Vec2 velocity;
    float radius = 20;
    void Update() override {
        Vec2 p = transform().position() + velocity * engine::Time::deltaTime();
        // The side walls lie at equal distances from the centre, so one fabs test covers both; the
        // limits above and below differ and need two. Taking off the radius makes the object's
        // edge turn, not its centre: with radius 20 it turns once x is past 520.
        if (std::fabs(p.x) > 540 - radius) velocity.x = -velocity.x;
        if (p.y > 700 - radius || p.y < -420 + radius) velocity.y = -velocity.y;
        transform().SetPosition(p);
    }
};

// Looks in the global registry, which Rig's constructor fills, so the Build functions below have
// to run after that registration.
const engine::Sprite* Sprite(const char* name) {
    return engine::SpriteRegistry::Global().Find(name);
}

// Everything about an object follows from its index, with no random numbers, so runs with the same
// arguments start from the same scene and their times can be compared.
void BuildUniverse(engine::Scene& scene, int objects, bool trails) {
    const auto& names = game::GameSpriteNames();
    for (int i = 0; i < objects; ++i) {
        engine::GameObject& o = scene.CreateObject("object");
        // Sizes run from 30 to 99: object 2 gets 30 + 74 % 70 = 34.
        const float size = 30 + static_cast<float>((i * 37) % 70);
        // Scatters the centres over x from -450 to 449 and y from -400 to 599. Object 10 lands at
        // (970 % 900 - 450, 610 % 1000 - 400) = (-380, 210).
        o.transform().SetPosition(
            {static_cast<float>((i * 97) % 900 - 450), static_cast<float>((i * 61) % 1000 - 400)});
        o.transform().SetLocalScale(size);
        o.transform().SetLocalRotation(static_cast<float>(i * 13));
        auto& b = o.AddComponent<Bouncer>();
        // Each object heads about 137.5 degrees (2.39996 radians) further round than the one
        // before, which spreads the directions over the whole circle. The speeds below step
        // through 350, 410, 470, 530 and 590.
        const float angle = static_cast<float>(i) * 2.39996f;
        b.velocity =
            Vec2{std::cos(angle), std::sin(angle)} * (350.0f + static_cast<float>(i % 5) * 60.0f);
        // The scale is the full size, so the bounce uses half of it.
        b.radius = size / 2;
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        // Cycles through the first 17 names, so the list must hold at least that many. The
        // temporary string lives until the end of the statement, long enough for the lookup to
        // read it.
        sprite.sprite = Sprite(std::string(names[static_cast<size_t>(i) % 17]).c_str());
        // The remainders are at most 134, so red and green stay between 120 and 254 and fit a
        // byte. Object 3 gets red 120 + 159 % 135 = 144 and green 120 + 93 = 213.
        sprite.color = Color::FromBytes(static_cast<uint8_t>(120 + (i * 53) % 135),
                                        static_cast<uint8_t>(120 + (i * 31) % 135), 230);
        sprite.SetSortingLayerName("ObjectSprites");
        sprite.sortingOrder = 1;
        if (trails) {
            auto& t = o.AddComponent<engine::TrailRenderer>();
            // At the speeds above, 0.3 seconds of flight covers 105 to 177 units.
            t.time = 0.3f;
            t.startWidth = size;
            t.endWidth = size / 2;
            // Both ends take the sprite's tint, so the sprite's colour has to be set first; the
            // trail then fades from half opaque to clear.
            t.startColor = sprite.color.WithAlpha(0.5f);
            t.endColor = sprite.color.WithAlpha(0);
            t.SetSortingLayerName("ObjectSprites");
        }
    }
}

// The picture of the first levels, over the whole screen at scale 1, as the
// game shows it between zooms.
void BuildBackground(engine::Scene& scene) {
    engine::GameObject& o = scene.CreateObject("UniverseBackground");
    auto& background = o.AddComponent<game::UniverseBackground>();
    background.BackgroundImage = {true, Sprite("bg-molecular"), 1};
    auto& renderer = o.AddComponent<game::UniverseBackgroundRenderer>();
    // A plain pointer to the sibling component: the background has to stay in place for as long as
    // this renderer draws.
    renderer.background = &background;
    renderer.SetSortingLayerName("Background");
}

// Positions are offsets of a box's centre from its parent's centre, with y upwards. The tab bar,
// 126 high at -897, therefore spans -960 to -834, the bottom edge of a 1080 x 1920 canvas.
void BuildHud(engine::Scene& scene) {
    engine::ui::UIBuilder ui(scene);
    engine::Transform& hud = ui.CreateCanvas("HUD", "UI").transform();
    auto& strip = ui.CreateImage("Resources", hud, Sprite("ui-panel"),
                                 Color(0.1f, 0.1f, 0.2f, 0.85f), {0, 890}, {1040, 120});
    const char* icons[] = {"icon-energy", "icon-merge-coin", "icon-gem"};
    // Steps of 340 put the icons at -440, -100 and 240. The first icon ends at -395 and its
    // amount's box begins at -370, which leaves 25 units between them.
    for (int i = 0; i < 3; ++i) {
        ui.CreateImage("Icon", strip.transform(), Sprite(icons[i]), Color::White(),
                       {-440.0f + i * 340, 0}, {90, 90});
        ui.CreateText("Amount", strip.transform(), i == 0 ? "12.5aa" : "1,234", 52, Color::White(),
                      engine::ui::TextAnchor::MiddleLeft, {-260.0f + i * 340, 0}, {220, 80});
    }
    ui.CreateText("Rate", hud, "<color=#ffe14d>3.2m</color>/s", 40, Color::White(),
                  engine::ui::TextAnchor::UpperCenter, {0, 800}, {400, 60});
    auto& panel =
        ui.CreateImage("Dialog", hud, Sprite("ui-panel"), Color::White(), {0, 150}, {800, 520});
    ui.CreateText(
        "Title", panel.transform(),
        "<size=64><color=#3a7bd5>Regenesis</color></size>\nStart over with a bigger multiplier", 40,
        Color(0.2f, 0.2f, 0.3f), engine::ui::TextAnchor::UpperCenter, {0, 130}, {740, 220});
    // Spans -330 to -10 across the dialog, and Cancel spans 30 to 310, so the two buttons stand 40
    // units apart.
    ui.CreateButton("Ok", panel.transform(), "Regenesis", Sprite("ui-button"),
                    Color(0.3f, 0.8f, 0.4f), {-170, -170}, {320, 110});
    ui.CreateButton("Cancel", panel.transform(), "Later", Sprite("ui-button"),
                    Color(0.5f, 0.5f, 0.7f), {170, -170}, {280, 110});
    auto& store = ui.CreateImage("Store", hud, Sprite("ui-panel"), Color(0.1f, 0.1f, 0.2f, 0.9f),
                                 {0, -640}, {1060, 440});
    engine::ui::ScrollRect& list =
        ui.CreateScrollView("List", store.transform(), {}, {1020, 400}, true, false);
    engine::ui::RectTransform& content = engine::ui::UIBuilder::ContentOf(list);
    // The row places the cards, which is why they are created below with an empty position.
    auto& row = content.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childForceExpandWidth = false;
    // Lets the content grow with its row: eight cards of 260 and seven gaps of 20 make 2220 units
    // in a list 1020 wide, so part of the row lies outside the visible area, as in a real store.
    content.gameObject().AddComponent<engine::ui::ContentSizeFitter>().horizontalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    const auto& names = game::GameSpriteNames();
    for (int i = 0; i < 8; ++i) {
        auto& card =
            ui.CreateImage("Card", content, Sprite("ui-card"), Color::White(), {}, {260, 380});
        ui.CreateImage("Object", card.transform(),
                       Sprite(std::string(names[static_cast<size_t>(i)]).c_str()),
                       Color(0.6f, 0.8f, 1), {0, 70}, {160, 160});
        ui.CreateText("Name", card.transform(), "Object " + std::to_string(i), 36,
                      Color(0.2f, 0.2f, 0.3f), engine::ui::TextAnchor::MiddleCenter, {0, -50},
                      {240, 50});
        ui.CreateButton("Buy", card.transform(), "1.5k", Sprite("ui-button"), Color(1, 0.7f, 0.2f),
                        {0, -135}, {220, 80}, 40);
    }
    // The store's box reaches down to -860 and this bar up to -834, so the two overlap by 26
    // units.
    auto& tabs =
        ui.CreateImage("Tabs", hud, nullptr, Color(0.05f, 0.05f, 0.12f), {0, -897}, {1080, 126});
    const char* tabIcons[] = {"icon-card-rare", "icon-crate-gold", "power-speed", "icon-auto-merge",
                              "obj-atom"};
    // Five steps of 216 fill the bar's 1080 units, with centres from -432 to 432; tabs 206 wide
    // leave gaps of 10.
    for (int i = 0; i < 5; ++i) {
        auto& tab = ui.CreateImage("Tab", tabs.transform(), Sprite("ui-tab"),
                                   Color(0.3f, 0.35f, 0.6f), {-432.0f + i * 216, 0}, {206, 120});
        ui.CreateImage("Icon", tab.transform(), Sprite(tabIcons[i]), Color::White(), {0, 5},
                       {90, 90});
    }
}

// Owns all that one benchmark needs to draw the frame. The engine is given plain pointers to the
// backend, the device and the fonts, so those three must outlive it.
struct Rig {
    std::unique_ptr<platform::Backend> backend;
    platform::SdlFontService fonts;
    std::unique_ptr<platform::RenderDevice> device;
    std::unique_ptr<engine::Engine> engine;

    Rig(std::unique_ptr<platform::Backend> b, std::unique_ptr<platform::RenderDevice> d,
        int objects, bool trails)
        : backend(std::move(b)), device(std::move(d)) {
        // The layers and sprites come before the scene is built, because the Build functions refer
        // to both by name. A layer name used there has to appear in this list.
        engine::SortingLayers::Set({"Background", "Default", "ObjectSprites", "UI"});
        // The registry is shared by the whole process and a Rig is made for each benchmark run, so
        // this registration is repeated and has to tolerate that.
        game::RegisterGameSprites(engine::SpriteRegistry::Global());
        engine::EngineConfig config;
        config.backend = backend.get();
        config.renderDevice = device.get();
        config.fonts = &fonts;
        engine = std::make_unique<engine::Engine>(config);
        engine->scene().FinishLoading();
        BuildBackground(engine->scene());
        BuildUniverse(engine->scene(), objects, trails);
        BuildHud(engine->scene());
        // Warming up inside the constructor keeps these one-off costs out of the timed loops,
        // which start after it returns.
        for (int i = 0; i < 60; ++i) engine->RunFrame();  // textures made, trails grown
    }
    // Reverse declaration order would give the same sequence; the explicit resets keep it even if
    // the members are rearranged.
    ~Rig() {
        // The engine goes before the device it draws with, the device before the window.
        engine.reset();
        device.reset();
    }
};

// Reads the render system after the timed loop, so it must be called while the rig is alive. The
// object count is the one the caller passes, not a measured one.
void Report(benchmark::State& state, Rig& rig, int objects) {
    state.counters["objects"] = objects;
    state.counters["renderers"] = rig.engine->renderSystem().RenderersDrawn();
    state.counters["draw_calls"] = rig.engine->renderSystem().DrawCalls();
}

void BM_SoftwareFrame(benchmark::State& state) {
    std::string error;
    const platform::WindowSize size = SizeOf(state.range(2));
    // Created before the rig so that a failure can skip the benchmark; the return is needed
    // because SkipWithError does not leave the function.
    auto device = platform::SdlRenderDevice::CreateSoftware(size, &error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int objects = static_cast<int>(state.range(0));
    Rig rig(std::make_unique<platform::HeadlessBackend>(size), std::move(device), objects,
            state.range(1) != 0);
    for (auto _ : state) rig.engine->RunFrame();
    Report(state, rig, objects);
}
// The sets differ by one thing at a time: at height 1920, the first two 300-object rows with and
// without trails give the cost of trails, and the empty universe leaves the background and HUD
// alone.
BENCHMARK(BM_SoftwareFrame)
    ->ArgNames({"objects", "trails", "height"})
    ->Args({300, 1, 960})
    ->Args({300, 1, 1920})
    ->Args({300, 0, 1920})
    ->Args({0, 0, 1920})
    ->Unit(benchmark::kMillisecond);

// A real window, presented every frame, with SDL's software renderer
// (renderer 0) or its OpenGL renderer (1). Skipped where no window opens.
void BM_WindowFrame(benchmark::State& state) {
    // Must be set before the window and its renderer are created. The final 1 overwrites the value
    // left in the environment by an earlier run.
    setenv("SDL_RENDER_DRIVER", state.range(0) == 0 ? "software" : "opengl", 1);
    engine::Application::SetTargetFrameRate(0);  // as fast as it draws
    std::string error;
    auto window =
        platform::SdlBackend::Create({.size = SizeOf(state.range(1)), .vsync = false}, &error);
    if (!window) {
        state.SkipWithError(("no window here: " + error).c_str());
        return;
    }
    // Made while window still owns the backend. Moving the pointer into the rig afterwards does
    // not move the object itself, so the device's window stays where it was.
    auto device = platform::SdlRenderDevice::ForWindow(*window);
    Rig rig(std::move(window), std::move(device), 300, true);
    for (auto _ : state) rig.engine->RunFrame();
    Report(state, rig, 300);
    // kIsRate divides the count by the elapsed time: 500 frames in 2 seconds show as 250.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is used because waiting for the display or the GPU costs no processor time and would
// otherwise go uncounted.
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"renderer", "height"})
    ->Args({0, 960})
    ->Args({0, 1920})
    ->Args({1, 960})
    ->Args({1, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Draws the same scene through the same Rig, trails included, so its time can be set against the
// software renderer's at the same height.
void BM_RecordingFrame(benchmark::State& state) {
    const platform::WindowSize size = SizeOf(state.range(1));
    auto device = std::make_unique<platform::RecordingRenderDevice>(size);
    const int objects = static_cast<int>(state.range(0));
    Rig rig(std::make_unique<platform::HeadlessBackend>(size), std::move(device), objects, true);
    for (auto _ : state) rig.engine->RunFrame();
    Report(state, rig, objects);
}
BENCHMARK(BM_RecordingFrame)
    ->ArgNames({"objects", "height"})
    ->Args({300, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
