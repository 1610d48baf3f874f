/*
 * Builds the short-lived effects of the universe and the canvases that popups and the flash are
 * drawn on. The template functions return a name with a builder that captures nothing, so objects
 * and their sprites are only looked up and made when the builder runs. Popups share one base and
 * particle effects share two helpers, which set the layer, blending and real-time clock. The merge
 * burst is left for its user to size and fire, whereas the creation and gizmo effects emit their
 * particles at once and rely on the caller to destroy them.
 */
#include "game/scene/universe_effect_templates.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/universe/fading_text.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/screen_flash.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::TextAnchor;

// A soft dark cloud behind the number keeps it readable over the brightest backgrounds.
constexpr Color kBackdrop = Color::FromBytes(8, 6, 28, 150);

// A popup: a rect with the fading text, a backdrop and the number over it.
FadingText& PopupBase(engine::Scene& scene, engine::Transform* parent, const char* name,
                      float fontSize, Color color, const engine::Sprite* backdropSprite,
                      Vec2 textOffset) {
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& root = scene.CreateObjectWith<engine::ui::RectTransform>(name, parent);
    // Box and backdrop scale with the font: at size 50 the text box is 360 by 75 and the cloud 250
    // by 110.
    const Vec2 box{360, fontSize * 1.5f};
    root.transformAs<engine::ui::RectTransform>().SetSizeDelta(box);
    auto& fading = root.AddComponent<FadingText>();
    // A default that a template may overwrite after this returns, as the hint does.
    fading.Lifetime = UniverseEffectTemplates::kPopupLifetime;
    engine::ui::Image& backdrop =
        ui.CreateImage("Backdrop", root.transform(), backdropSprite, kBackdrop, {0, 0},
                       {fontSize * 5, fontSize * 2.2f});
    backdrop.raycastTarget = false;
    engine::ui::Text& text = ui.CreateText("Text", root.transform(), "", fontSize, color,
                                           TextAnchor::MiddleCenter, textOffset, box);
    text.fontStyle = platform::FontStyle::Bold;
    // One line whatever its length; a text wider than the box runs past it instead of breaking.
    text.wrap = false;
    fading.Text = &text;
    // `Text` is where the words are written, while these two lists name what fades. A picture
    // added to a popup later has to join `TargetSprites` too, as the coin does.
    fading.TargetText = {&text};
    fading.TargetSprites = {&backdrop};
    fading.OriginalColor = color;
    return fading;
}

// Particles of added light on the doodads' layer, on real time (a burst
// keeps its pace while a zoom slows the game).
engine::ParticleSystem& Glowing(engine::Transform& parent, const char* name,
                                const engine::Sprite* sprite) {
    // The new object goes into the parent's own scene, so callers need not pass one.
    auto& p = parent.gameObject()
                  .scene()
                  .CreateObject(name, &parent)
                  .AddComponent<engine::ParticleSystem>();
    p.sprite = sprite;
    p.blend = platform::BlendMode::Additive;
    // A particle system added elsewhere without this would follow the game's clock and drift out
    // of step with the others.
    p.useUnscaledTime = true;
    p.SetSortingLayerName(SortingLayerTable::Doodads);
    return p;
}

// One still particle that grows or shrinks by `endSizeScale` over `lifetime` seconds.
engine::ParticleSystem& StillOne(engine::Transform& parent, const char* name,
                                 const engine::Sprite* sprite, float lifetime, float endSizeScale) {
    engine::ParticleSystem& p = Glowing(parent, name, sprite);
    // Equal minimum and maximum leave nothing to chance: the particle stays where it is emitted
    // and lives exactly `lifetime`. The start size is left to the caller.
    p.startSpeedMin = p.startSpeedMax = 0;
    p.startLifetimeMin = p.startLifetimeMax = lifetime;
    p.endSizeScale = endSizeScale;
    return p;
}

}  // namespace

// The result is the parent to hand to the popup templates, which make plain rects that need a
// canvas above them to be drawn.
engine::Transform& UniverseEffectTemplates::CreatePopupCanvas(engine::Scene& scene,
                                                              engine::Transform& doodads,
                                                              float width, float height) {
    engine::GameObject& object =
        scene.CreateObjectWith<engine::ui::RectTransform>("Popups", &doodads);
    object.transformAs<engine::ui::RectTransform>().SetSizeDelta({width, height});
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingLayerName(SortingLayerTable::Doodads);
    // Above the merge sparks and ring, which use 2 and 1 on this same layer, so numbers stay
    // readable over a burst.
    canvas.sortingOrder = 10;
    return object.transform();
}

// The component sits on the canvas object and the image on a stretched child, so switching that
// one object on or off takes both along. The image ignores taps, so a flash does not block the
// controls.
ScreenFlash& UniverseEffectTemplates::CreateScreenFlash(engine::Scene& scene) {
    engine::ui::UIBuilder ui(scene);
    engine::ui::Canvas& canvas = ui.CreateCanvas("ScreenFlash", SortingLayerTable::Flash);
    engine::ui::RectTransform& fill = ui.CreateStretched("Flash", canvas.transform());
    auto& image = fill.gameObject().AddComponent<engine::ui::Image>();
    image.raycastTarget = false;
    auto& flash = canvas.gameObject().AddComponent<ScreenFlash>();
    flash.FlashEffectImage = &image;
    canvas.gameObject().SetActive(false);
    return flash;
}

// The text is left empty; whoever takes a copy fills in the amount through `FadingText`.
ObjectTemplate UniverseEffectTemplates::EnergyText() {
    return {"EnergyText",
            [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                return PopupBase(scene, parent, "EnergyText", kEnergyFontSize, kEnergyColor,
                                 SceneSprite("ui-glow"), {})
                    .gameObject();
            }};
}

// Lasts 2.2 s, twice the 1.1 s that the base sets for numbers.
ObjectTemplate UniverseEffectTemplates::HintText() {
    return {"HintText", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                FadingText& fading = PopupBase(scene, parent, "HintText", kHintFontSize, kHintColor,
                                               SceneSprite("ui-glow"), {});
                // Words take longer to read than a number.
                fading.Lifetime = 2.2f;
                return fading.gameObject();
            }};
}

// Text and coin are shifted by 24 to opposite sides so that the pair stays centred on the popup.
// The coin is 60 wide and covers -54 to 6, with the digit centred at 24 beside it.
ObjectTemplate UniverseEffectTemplates::MergeCoinText() {
    return {"MergeCoinText",
            [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                // The coin, then the "1" beside it.
                FadingText& fading = PopupBase(scene, parent, "MergeCoinText", kMergeCoinFontSize,
                                               kMergeCoinColor, SceneSprite("ui-glow"), {24, 0});
                fading.Text->text = "1";
                engine::ui::UIBuilder ui(scene);
                engine::ui::Image& coin =
                    ui.CreateImage("Coin", fading.transform(), SceneSprite("icon-merge-coin"),
                                   Color::White(), {-24, 2}, {60, 60});
                coin.raycastTarget = false;
                fading.TargetSprites.push_back(&coin);
                return fading.gameObject();
            }};
}

// The root keeps a scale of its own for the user to set, and the child cancels the sprite's size.
// For a sprite 128 units wide the child's scale is 1 / 128, so a root scaled to 80 shows a glow 80
// across. Each axis is divided separately, which makes an oblong sprite square as well.
ObjectTemplate UniverseEffectTemplates::WallHit() {
    return {"WallHit", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& object = scene.CreateObject("WallHit", parent);
                // The picture on a child one unit across, so the copy's scale is the glow's size.
                engine::GameObject& child = scene.CreateObject("Glow", &object.transform());
                auto& glow = child.AddComponent<engine::SpriteRenderer>();
                glow.sprite = SceneSprite("ui-glow");
                // Without a sprite there is no size to divide by, and the child keeps its normal
                // scale.
                if (glow.sprite != nullptr)
                    child.transform().SetLocalScale(engine::Vec2{1 / glow.sprite->WorldSize().x,
                                                                 1 / glow.sprite->WorldSize().y});
                glow.color = kWallGlowColor;
                glow.blend = platform::BlendMode::Additive;
                glow.SetSortingLayerName(SortingLayerTable::Doodads);
                return object;
            }};
}

// Start sizes, speeds of the sparks and the emission itself are not set here, because they depend
// on the merge. The children are found by name, so "Sparks" and "Ring" must not be renamed alone.
ObjectTemplate UniverseEffectTemplates::MergeEffect() {
    return {"MergeEffect",
            [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& object = scene.CreateObject("MergeEffect", parent);
                engine::ParticleSystem& sparks =
                    Glowing(object.transform(), "Sparks", SceneSprite("ui-sparkle"));
                sparks.startLifetimeMin = 0.4f;
                sparks.startLifetimeMax = 0.8f;
                sparks.drag = 0.93f;
                sparks.endSizeScale = 0.2f;
                sparks.fadeOut = 0.5f;
                sparks.startRotationMax = 90;
                sparks.angularVelocityMin = -240;
                sparks.angularVelocityMax = 240;
                // Sparks draw over the ring.
                sparks.sortingOrder = 2;
                engine::ParticleSystem& ring =
                    StillOne(object.transform(), "Ring", SceneSprite("ui-ring"), 0.45f, 3.5f);
                ring.fadeOut = 1;
                ring.sortingOrder = 1;
                return object;
            }};
}

void UniverseEffectTemplates::DressCreateEffect(engine::GameObject& effect,
                                                const MergeableObject& object) {
    // The floor of 30 keeps the effect visible on very small objects; a width of 12 is dressed as
    // if it were 30.
    const float w = std::max(object.MinRelativeWidth(), 30.0f);
    const Color color = object.Config.SpriteColor;
    // Three fifths of the way to white, so a channel of 100 becomes 100 + 0.6 * 155 = 193. The
    // alpha is mixed too, but `WithAlpha` replaces it below.
    const Color bright = Color::Lerp(color, Color::White(), 0.6f);
    // A ring that closes in on the new object as it pops up...
    engine::ParticleSystem& ring =
        StillOne(effect.transform(), "Ring", SceneSprite("ui-ring"), 0.5f, 0.4f);
    // For w = 100 the ring starts at 240 and shrinks by 0.4 to 96, just about the object's own
    // width.
    ring.startSizeMin = ring.startSizeMax = w * 2.4f;
    ring.fadeIn = 0.2f;
    ring.fadeOut = 0.35f;
    ring.startColor = bright.WithAlpha(0.7f);
    ring.endColor = color;
    // Emitted by hand, after the sizes and colours have been set.
    ring.Emit(1);
    // ...and a glow that blooms where it lands.
    engine::ParticleSystem& glow =
        StillOne(effect.transform(), "Glow", SceneSprite("ui-glow"), 0.8f, 3.0f);
    // Grows the opposite way: for w = 100 from 80 to 240, the size the ring started from. At 0.8 s
    // it outlasts the ring but still ends within the 1.5 s the effect is kept.
    glow.startSizeMin = glow.startSizeMax = w * 0.8f;
    glow.fadeIn = 0.35f;
    glow.fadeOut = 0.65f;
    glow.startColor = bright.WithAlpha(0.8f);
    glow.endColor = color.WithAlpha(0);
    glow.Emit(1);
}

// Nothing here destroys the effect; the returned object is the caller's to remove. Removal before
// 0.9 s, the glow's lifetime, would cut it short, and `kGizmoAppearLifetime` leaves 0.3 s to
// spare.
engine::GameObject& UniverseEffectTemplates::GizmoAppearEffect(engine::Transform& parent,
                                                               engine::Vec2 position) {
    engine::GameObject& effect =
        parent.gameObject().scene().CreateObject("GizmoAppearEffect", &parent);
    effect.transform().SetLocalPosition(position);
    // Halfway to white: (150, 220, 255) becomes about (203, 238, 255).
    const Color bright = Color::Lerp(kGizmoAppearColor, Color::White(), 0.5f);
    // A ring that opens out from the new gizmo and a flash of light under it.
    engine::ParticleSystem& ring =
        StillOne(effect.transform(), "Ring", SceneSprite("ui-ring"), 0.6f, 2.6f);
    // Fixed sizes, unlike the creation effect: the ring opens from 90 to 90 * 2.6 = 234, and the
    // glow below from 160 to 160 * 1.8 = 288.
    ring.startSizeMin = ring.startSizeMax = 90;
    ring.fadeOut = 0.5f;
    ring.startColor = bright.WithAlpha(0.8f);
    ring.endColor = kGizmoAppearColor.WithAlpha(0);
    ring.Emit(1);
    engine::ParticleSystem& glow =
        StillOne(effect.transform(), "Glow", SceneSprite("ui-glow"), 0.9f, 1.8f);
    glow.startSizeMin = glow.startSizeMax = 160;
    glow.fadeIn = 0.15f;
    glow.fadeOut = 0.7f;
    glow.startColor = bright.WithAlpha(0.7f);
    glow.endColor = kGizmoAppearColor.WithAlpha(0);
    glow.Emit(1);
    return effect;
}

}  // namespace game
