/*
 * Builds the crate opening screen once, as a tree of UI objects under the dialog root, and hands
 * the moving parts to a CrateSequenceController. The controller sits on the same full-screen
 * object as the shade and the button, so each tap reaches its OnClick. Build does the layout and
 * wiring only; the sequence itself is left to the controller, which the crate manager receives as
 * the last step.
 */
#include "game/scene/crate_scene.h"

#include "engine/render/particle_system.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/game.h"
#include "game/scene/dialog_parts.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/scene/ui_palette.h"
#include "game/store/crate_manager.h"
#include "game/store/crate_sequence_controller.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

// Where the crate sits open (screen centre is 0 0): low, so the card rises
// above it into the middle of the screen.
constexpr Vec2 kOpenCratePlace{0, -520};
// Together with the size below, the card spans y -200 to 440. The open crate, 360 high and centred
// at -520, reaches up to -340, so the two stay 140 apart.
constexpr Vec2 kCardPlace{0, 120};
constexpr Vec2 kCardSize{520, 640};

engine::ParticleSystem& Sparks(engine::Scene& scene, engine::Transform& parent) {
    auto& sparks =
        scene.CreateObject("CrateOpenParticles", &parent).AddComponent<engine::ParticleSystem>();
    // Starts 60 above the open crate's centre, at y -460.
    sparks.transform().SetLocalPosition(kOpenCratePlace + Vec2{0, 60});
    sparks.sprite = SceneSprite("ui-sparkle");
    // Keeps the sparks moving even while the game's time scale is 0.
    sparks.useUnscaledTime = true;
    sparks.duration = 0.1f;
    sparks.shape = engine::ParticleSystem::Shape::Circle;
    sparks.shapeRadius = 60;
    sparks.startSpeedMin = 400;
    sparks.startSpeedMax = 900;
    sparks.drag = 0.9f;
    sparks.startSizeMin = 24;
    sparks.startSizeMax = 48;
    sparks.startLifetimeMin = 0.5f;
    sparks.startLifetimeMax = 0.9f;
    // Each spark shrinks to a fifth of its starting size, so one of 48 ends at 9.6.
    sparks.endSizeScale = 0.2f;
    sparks.SetSortingLayerName(SortingLayerTable::UI);
    sparks.sortingOrder = 10;
    return sparks;
}

}  // namespace

// Needs `game.UIManager` to be set, since it is dereferenced before the check. Without a dialog
// root or a crate manager it returns having created nothing.
void CrateScene::Build(engine::Scene& scene, Game& game) {
    UIManager& manager = *game.UIManager;
    if (manager.DialogRoot == nullptr || game.CrateManager == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    engine::ui::RectTransform& screen = ui.CreateStretched("CrateOpening", *manager.DialogRoot);
    auto& shade = screen.gameObject().AddComponent<engine::ui::Image>();
    shade.color = Color::FromBytes(12, 10, 30).WithAlpha(0.92f);
    // The whole screen is the button: a tap opens, finishes or goes on.
    auto& tap = screen.gameObject().AddComponent<engine::ui::Button>();
    auto& controller = screen.gameObject().AddComponent<CrateSequenceController>();
    controller.Game = &game;
    controller.Screen = &screen;
    // The capture refers to the component itself and not to a local of Build, so it stays valid
    // after Build returns. Button and controller live on one object.
    tap.onClick.AddListener([&controller] { controller.OnClick(); });

    // Pictures on this screen turn off raycastTarget so that they don't take the tap meant for the
    // full-screen button beneath them.
    ui.CreateImage("Glow", screen, SceneSprite("ui-glow"), Color::FromBytes(170, 130, 255, 150),
                   kCardPlace, {900, 900})
        .raycastTarget = false;
    // The crates start with no sprite, and the controller is given both the image and its
    // transform. The closed one is centred, the open one low.
    auto crate = [&](const char* name, Vec2 at) -> engine::ui::Image& {
        engine::ui::Image& image =
            ui.CreateImage(name, screen, nullptr, Color::White(), at, {360, 360});
        image.raycastTarget = false;
        return image;
    };
    controller.CrateClosedImage = &crate("ClosedCrate", {0, 0});
    controller.ClosedCrate = &controller.CrateClosedImage->transform();
    controller.CrateOpenedImage = &crate("OpenCrate", kOpenCratePlace);
    controller.OpenCrate = &controller.CrateOpenedImage->transform();

    // Back and front share one place and size, so either can stand in for the other. The mark is a
    // child of the back and moves with it.
    engine::ui::Image& back = ui.CreateImage("CardBack", screen, SceneSprite("ui-card"),
                                             Color::FromBytes(120, 80, 210), kCardPlace, kCardSize);
    back.raycastTarget = false;
    ui.CreateImage("Mark", back.transform(), SceneSprite("ui-sparkle"), Color::White(), {0, 0},
                   {200, 200})
        .raycastTarget = false;
    controller.CardBack = &back.transform();
    engine::ui::Image& front = ui.CreateImage("CardFront", screen, SceneSprite("ui-card"),
                                              Color::White(), kCardPlace, kCardSize);
    front.raycastTarget = false;
    controller.CardFront = &front.transform();
    controller.CardFrontContentRoot =
        &ui.CreateRect("Content", front.transform(), {0, 0}, kCardSize);

    // Placed relative to the card front, so it follows the card. Its centre is 10 above the card's
    // top edge, which makes it straddle that edge.
    engine::ui::Image& banner =
        ui.CreateImage("NewCardBanner", front.transform(), SceneSprite("ui-button"),
                       palette::kOrange, {0, kCardSize.y / 2 + 10}, {300, 80});
    banner.raycastTarget = false;
    DialogText(ui, banner.transform(), "Label", "New!", 44, Color::White(), {0, 0}, {280, 70},
               true);
    controller.NewCardBanner = &banner.transform();
    // A child of the screen, so it stays still when the card moves. At y 550 and 100 high it
    // begins at 500, just above the banner's top at 490.
    controller.CardCountText =
        &DialogText(ui, screen, "CardCountText", "", 72, palette::kGreen,
                    kCardPlace + Vec2{0, kCardSize.y / 2 + 110}, {400, 100}, true);
    // Centred at y -750, so its box starts 10 below the open crate's bottom edge at -700.
    controller.CardsRemainingText =
        &DialogText(ui, screen, "CardsRemainingText", "", 56, Color::White(),
                    kOpenCratePlace + Vec2{0, -230}, {200, 80}, true);
    DialogText(ui, screen, "Hint", "Tap to continue", 40, Color::FromBytes(200, 200, 230),
               {0, -860}, {800, 60});
    controller.CrateOpenParticles = &Sparks(scene, screen);
    game.CrateManager->CrateSequenceController = &controller;
}

}  // namespace game
