/*
 * Assembles the running game in one pass: the root, the managers under it, the universe, the sound
 * samplers, the UI with its dialogs, and finally the save and resume components. AddManager hangs
 * a component on its own object and gives it a pointer back to Game, and Build stores most of them
 * in Game's fields, which is how later steps reach earlier ones. Creation order therefore decides
 * what a step can find as well as when things update. The services in the options go to their
 * managers as plain pointers. FinishLoading closes the sequence, so the wiring has to be complete
 * before it.
 */
#include "game/scene/game_scene.h"
#include "game/scene/cloud_dialog_templates.h"

#include "engine/audio/audio.h"
#include "engine/render/sprite.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/accessibility/colour_vision.h"
#include "game/ads/ad_manager.h"
#include "game/analytics/analytics_manager.h"
#include "game/analytics/attribution_manager.h"
#include "game/art/asset_manager.h"
#include "game/art/audio_sampler.h"
#include "game/art/sound_catalog.h"
#include "game/art/sprite_catalog.h"
#include "game/cloud/cloud_manager.h"
#include "game/cloud/networking_manager.h"
#include "game/config/config_manager.h"
#include "game/core/dispatcher.h"
#include "game/core/event_manager.h"
#include "game/core/experiment_manager.h"
#include "game/core/game.h"
#include "game/core/test_group_manager.h"
#include "game/economy/bonus_income_manager.h"
#include "game/economy/energy_breakdown.h"
#include "game/economy/idle_income_dialog.h"
#include "game/economy/income_graph_manager.h"
#include "game/economy/income_tracker.h"
#include "game/economy/power_manager.h"
#include "game/economy/prestige_manager.h"
#include "game/economy/stats_manager.h"
#include "game/files/data_file_manager.h"
#include "game/gizmos/gizmo_collection_manager.h"
#include "game/gizmos/gizmo_manager.h"
#include "game/locale/locale_manager.h"
#include "game/notifications/push_notification_manager.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/persistence/autosave.h"
#include "game/persistence/persistence_manager.h"
#include "game/persistence/resume_manager.h"
#include "game/persistence/save_manager.h"
#include "game/scene/ad_scene.h"
#include "game/scene/crate_scene.h"
#include "game/scene/economy_dialogs.h"
#include "game/scene/gizmo_scene.h"
#include "game/scene/hud_scene.h"
#include "game/scene/obstacle_set_templates.h"
#include "game/scene/power_scene.h"
#include "game/scene/prestige_scene.h"
#include "game/scene/review_scene.h"
#include "game/scene/save_notice_template.h"
#include "game/scene/store_dialog_scene.h"
#include "game/scene/store_scene.h"
#include "game/scene/tutorial_scene.h"
#include "game/scene/universe_scene.h"
#include "game/store/crate_manager.h"
#include "game/store/daily_deals_manager.h"
#include "game/store/object_store_manager.h"
#include "game/store/random_offer_manager.h"
#include "game/time/time_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/haptics_manager.h"
#include "game/ui/options_manager.h"
#include "game/ui/ui_manager.h"
#include "game/universe/drag_manager.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/screen_flash.h"
#include "game/universe/touch_manager.h"
#include "game/universe/universe_floor.h"
#include "game/universe/universe_manager.h"
#include "game/universe/universe_visual_effects.h"
#include "game/util/object_pool.h"

namespace game {
namespace {

// Creates a child object named after the manager, adds the manager and wires it to the root.
template <class T>
T& AddManager(engine::Scene& scene, engine::Transform& parent, Game& root, const char* name,
              bool verbose) {
    // T needs public members game and Verbose. Both are assigned after the component has been
    // attached, so T's constructor can't use either of them.
    T& manager = scene.CreateObject(name, &parent).AddComponent<T>();
    manager.game = &root;
    manager.Verbose = verbose;
    return manager;
}

// The process's sprites: the game's catalogue (registered once; a registry
// that lacks any of them gets them all) and the stand-in for missing names.
engine::Sprite* PrepareSprites(engine::SpriteRegistry& registry) {
    // One absent name is enough to register the whole catalogue, and the break follows because
    // that single call covers the remaining names too. When every name is found, nothing is
    // registered, so building a second scene in the same process reuses the sprites.
    for (std::string_view name : GameSpriteNames()) {
        if (registry.Find(std::string(name)) == nullptr) {
            RegisterGameSprites(registry);
            break;
        }
    }
    // Looked up before it is made, so a repeated build gets the same sprite back. The sprite
    // belongs to the registry, not to the scene.
    const std::string missing = "missing-sprite";
    if (engine::Sprite* sprite = registry.Find(missing)) return sprite;
    return &registry.Register(missing, 32, 32, [](int w, int h) {
        engine::Image image(w, h);  // magenta and black squares: plainly a hole
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = image.At(x, y);
                // Integer division groups the pixels into 8 by 8 squares, four to a side in the 32
                // by 32 image. Pixel (0,0) gives 0 + 0, even, so magenta; (8,0) gives 1 + 0, odd,
                // so black; (8,8) gives 2, magenta again.
                bool on = ((x / 8) + (y / 8)) % 2 == 0;
                p[0] = on ? 255 : 0;
                p[1] = 0;
                p[2] = on ? 255 : 0;
                // Full alpha on both colours, so the black squares cover what is behind them as
                // well.
                p[3] = 255;
            }
        return image;
    });
}

}  // namespace

// Expects a scene that has not finished loading, since it finishes the loading itself. The
// returned reference is to a component on the scene's root object, so it is good only while the
// scene keeps that object.
Game& GameScene::Build(engine::Scene& scene, const GameSceneOptions& options) {
    const bool v = options.verbose;
    engine::GameObject& rootObject = scene.CreateObject("Game");
    Game& game = rootObject.AddComponent<Game>();
    // Work queued from other threads runs first in every frame.
    scene.CreateObject("Dispatcher", &rootObject.transform()).AddComponent<Dispatcher>();
    scene.CreateObject("ObjectPool", &rootObject.transform()).AddComponent<ObjectPool>();
    engine::Transform& managers =
        scene.CreateObject("Managers", &rootObject.transform()).transform();

    // Added directly and not through AddManager, so it receives neither the pointer to Game nor
    // the verbose flag.
    game.EventManager = &scene.CreateObject("EventManager", &managers).AddComponent<EventManager>();

    // Trusted time first: everything after it reads the clock of this frame.
    game.TimeManager = &AddManager<TimeManager>(scene, managers, game, "TimeManager", v);
    // A service pointer is set right after its manager is made, and like the others it must be in
    // place before FinishLoading at the end.
    game.TimeManager->Ntp = options.ntp;

    game.ConfigManager = &AddManager<ConfigManager>(scene, managers, game, "ConfigManager", v);
    game.ConfigManager->DefaultConfigTextAsset = options.defaultConfigText;
    game.AnalyticsManager =
        &AddManager<AnalyticsManager>(scene, managers, game, "AnalyticsManager", v);
    game.AnalyticsManager->Sink = options.analytics;
    game.AttributionManager =
        &AddManager<AttributionManager>(scene, managers, game, "AttributionManager", v);
    game.DataFileManager =
        &AddManager<DataFileManager>(scene, managers, game, "DataFileManager", v);
    game.LocaleManager = &AddManager<LocaleManager>(scene, managers, game, "LocaleManager", v);
    game.AssetManager = &AddManager<AssetManager>(scene, managers, game, "AssetManager", v);
    engine::SpriteRegistry& sprites = engine::SpriteRegistry::Global();
    // PrepareSprites also fills the registry with the catalogue, so by the time the registry is
    // listed as an atlas on the next line the game's sprites can be found in it.
    game.AssetManager->DefaultMissingSprite = PrepareSprites(sprites);
    game.AssetManager->SpriteAtlases = {&sprites};
    game.TestGroupManager =
        &AddManager<TestGroupManager>(scene, managers, game, "TestGroupManager", v);
    // Each test group's assignment goes out with every analytics record.
    game.TestGroupManager->SetUserProperty =
        [analytics = game.AnalyticsManager](const std::string& name, const std::string& value) {
            // The capture copies the AnalyticsManager pointer at this moment, so that manager has
            // to be created above; made later, the callback would hold null. The callback doesn't
            // go through Game and must not outlive the manager.
            analytics->SetUserProperty(name, value);
        };
    game.ExperimentManager =
        &AddManager<ExperimentManager>(scene, managers, game, "ExperimentManager", v);

    // The universe.
    game.UniverseManager =
        &AddManager<UniverseManager>(scene, managers, game, "UniverseManager", v);
    game.ObstacleManager =
        &AddManager<ObstacleManager>(scene, managers, game, "ObstacleManager", v);
    game.MergeableObjectManager =
        &AddManager<MergeableObjectManager>(scene, managers, game, "MergeableObjectManager", v);
    game.GizmoManager = &AddManager<GizmoManager>(scene, managers, game, "GizmoManager", v);
    game.GizmoCollectionManager =
        &AddManager<GizmoCollectionManager>(scene, managers, game, "GizmoCollectionManager", v);
    game.TouchManager = &AddManager<TouchManager>(scene, managers, game, "TouchManager", v);
    game.DragManager = &AddManager<DragManager>(scene, managers, game, "DragManager", v);
    // The returned reference is dropped and Game gets no field for it; the component simply lives
    // on its object under Managers.
    AddManager<ColourVision>(scene, managers, game, "ColourVision", v);
    UniverseVisualEffects& effects =
        UniverseScene::Build(scene, rootObject.transform(), managers, game, v);
    ObstacleSetTemplates::Wire(*game.UniverseManager->UniverseRoot, *game.ObstacleManager);
    // ObstacleRoot is read after Wire has had the obstacle manager to work on, so keep these two
    // lines in this order. Both also need what UniverseScene::Build returns or sets up above.
    effects.SetSpriteGroupRoot(SpriteGroup::Obstacles, game.ObstacleManager->ObstacleRoot);

    // Economy and store.
    game.IncomeTracker = &AddManager<IncomeTracker>(scene, managers, game, "IncomeTracker", v);
    game.PowerManager = &AddManager<PowerManager>(scene, managers, game, "PowerManager", v);
    game.BonusIncomeManager =
        &AddManager<BonusIncomeManager>(scene, managers, game, "BonusIncomeManager", v);
    game.PrestigeManager =
        &AddManager<PrestigeManager>(scene, managers, game, "PrestigeManager", v);
    game.StatsManager = &AddManager<StatsManager>(scene, managers, game, "StatsManager", v);
    game.IncomeGraphManager =
        &AddManager<IncomeGraphManager>(scene, managers, game, "IncomeGraphManager", v);
    game.EnergyBreakdown =
        &AddManager<EnergyBreakdown>(scene, managers, game, "EnergyBreakdown", v);
    game.ObjectStoreManager =
        &AddManager<ObjectStoreManager>(scene, managers, game, "ObjectStoreManager", v);
    game.CrateManager = &AddManager<CrateManager>(scene, managers, game, "CrateManager", v);
    game.DailyDealsManager =
        &AddManager<DailyDealsManager>(scene, managers, game, "DailyDealsManager", v);
    game.RandomOfferManager =
        &AddManager<RandomOfferManager>(scene, managers, game, "RandomOfferManager", v);

    // Shell and services.
    game.TutorialManager =
        &AddManager<TutorialManager>(scene, managers, game, "TutorialManager", v);
    game.UIManager = &AddManager<UIManager>(scene, managers, game, "UIManager", v);
    game.OptionsManager = &AddManager<OptionsManager>(scene, managers, game, "OptionsManager", v);
    game.HapticsManager = &AddManager<HapticsManager>(scene, managers, game, "HapticsManager", v);
    game.AdManager = &AddManager<AdManager>(scene, managers, game, "AdManager", v);
    game.NetworkingManager =
        &AddManager<NetworkingManager>(scene, managers, game, "NetworkingManager", v);
    game.NetworkingManager->Http = options.http;
    game.CloudManager = &AddManager<CloudManager>(scene, managers, game, "CloudManager", v);
    game.PushNotificationManager =
        &AddManager<PushNotificationManager>(scene, managers, game, "PushNotificationManager", v);
    game.PushNotificationManager->Scheduler = options.reminders;

    // Sound: the cues are made once per engine, the samplers get their recordings.
    if (!engine::Audio::System().HasCue(std::string(GameSoundCueNames().front())))
        RegisterGameSounds(engine::Audio::System());
    // The samplers hang under an Audio object of their own beside Managers. They are plain
    // components that get a list of recordings and no pointer to Game.
    engine::Transform& audio = scene.CreateObject("Audio", &rootObject.transform()).transform();
    game.BounceSampler = &scene.CreateObject("BounceSampler", &audio).AddComponent<AudioSampler>();
    game.BounceSampler->Samples = BounceSamplerRecordings();
    game.MutedBounceSampler =
        &scene.CreateObject("MutedBounceSampler", &audio).AddComponent<AudioSampler>();
    game.MutedBounceSampler->Samples = MutedBounceSamplerRecordings();

    // UI and dialogs.
    engine::Transform& ui = scene.CreateObject("UI", &rootObject.transform()).transform();
    // Later steps read roots held by UIManager, such as LowerScrollRoot just below and DialogRoot
    // in GizmoScene. Moving the HUD behind those readers could leave them with null.
    HudScene::Build(scene, ui, game);
    CloudDialogTemplates::Build(scene, game);
    EconomyDialogs::Build(scene, game);
    PrestigeScene::Build(scene, game);
    CrateScene::Build(scene, game);
    // The universe's floor stands on the lower pane while a store is open.
    if (game.UniverseManager->Floor != nullptr && game.UIManager->LowerScrollRoot != nullptr) {
        engine::ui::RectTransform* lower = game.UIManager->LowerScrollRoot;
        // Captures the pane's pointer and measures at every call, so the result follows the pane
        // as it slides instead of freezing its position at build time. The pane must live as long
        // as the floor may call this.
        game.UniverseManager->Floor->CoverTop = [lower] {
            engine::Vec2 corners[4];
            lower->GetWorldCorners(corners);
            // The highest of the four corners is the pane's top edge whatever order they come in.
            // Corners at heights 0, 400, 400 and 0 give 400.
            return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        };
    }
    // One flash over everything, for the universe's glue and the HUD's own.
    if (effects.Flash != nullptr)
        game.UIManager->FlashEffectImage = effects.Flash->FlashEffectImage;
    StoreScene::Build(scene, game);
    PowerScene::Build(scene, game);
    GizmoScene::Build(scene, game);
    StoreDialogScene::Build(scene, game);
    // The desktop's services for the shell: vibration and links; the
    // universe's bumps and pick-ups are felt.
    game.HapticsManager->Haptics = options.haptics;
    game.OptionsManager->UrlOpener = options.urlOpener;
    // The effects get the manager and not the raw service, so the universe's vibrations pass
    // through the same object as the shell's.
    effects.Haptics = game.HapticsManager;
    // Filled through the last argument of ReviewScene::Build and handed on to AdScene. The review
    // step must come before the tutorial, which takes its prompts, and before the ads, which take
    // this pointer.
    InAppReviewManager* reviews = nullptr;
    ReviewPrompts& prompts = ReviewScene::Build(scene, ui, game, options.urlOpener, &reviews);
    TutorialScene::Build(scene, ui, game, &prompts);
    AdScene::Build(scene, ui, game, reviews);

    // The lifecycle driver last: waking it runs the first resume.
    engine::GameObject& lifecycle = scene.CreateObject("Persistence", &rootObject.transform());
    // The three components refer to each other in a circle: save and resume point to persistence,
    // and persistence points back to both. All of them are therefore created first and connected
    // afterwards.
    SaveManager& save = lifecycle.AddComponent<SaveManager>();
    ResumeManager& resume = lifecycle.AddComponent<ResumeManager>();
    PersistenceManager& persistence = lifecycle.AddComponent<PersistenceManager>();
    save.game = &game;
    save.PersistenceManager = &persistence;
    resume.game = &game;
    resume.PersistenceManager = &persistence;
    resume.NewGameTutorial = options.tutorial;
    persistence.game = &game;
    persistence.SaveManager = &save;
    persistence.ResumeManager = &resume;
    persistence.Verbose = v;
    // From here on the rest of the game can reach saving through Game; anything built above would
    // still read the field's earlier value.
    game.PersistenceManager = &persistence;
    AutoSave& autosave = lifecycle.AddComponent<AutoSave>();
    autosave.game = &game;
    autosave.PersistenceManager = &persistence;
    // Passes the address of the field, so that the builder can fill it in. The persistence
    // component must exist already, and the notice has to be ready before loading finishes.
    BuildSaveNotice(scene, ui, &persistence.SaveNotice);

    // Nothing may be wired after this call: the first resume runs inside it, and a pointer
    // assigned later would still be unset while the saved game is brought back.
    scene.FinishLoading();
    return game;
}

}  // namespace game
