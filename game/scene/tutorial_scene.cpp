/*
 * Builds the tutorial's screen pieces and stores pointers to them in TutorialManager, which is how
 * the manager reaches them afterwards. The pieces hang in one layer inside the HUD canvas, created
 * back to front so that later ones draw over earlier ones, while the pointing arrow gets a canvas
 * of its own. Control returns to the manager through the next button's click. Build needs the HUD
 * in place first: without a canvas root it returns with the manager unwired, and the dialog root
 * and income text are used only if already set.
 */
#include "game/scene/tutorial_scene.h"

#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/art/tardigrade_sprites.h"
#include "game/core/game.h"
#include "game/scene/hud_scene.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/scene/tutorial_arrow_scene.h"
#include "game/scene/ui_palette.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/particle_destroyer.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// The HUD's dark blue panels.
const Color kPanel = Color::FromBytes(20, 24, 48, 230);
// Where the tardigrade sits while it talks (canvas units from the centre),
// and its bubble beside it.
const Vec2 kTardigradeHome{-350, 400};
// Measured from the tardigrade's root, not from the screen's centre: the bubble's middle lands at
// -350 + 500 = 150 across and 400 + 20 = 420 up. Its left edge is 500 - 250 = 250 from the root
// and the picture ends at 160, which leaves a gap of 90 for the puffs.
const Vec2 kBubbleAt{500, 20};
const Vec2 kBubbleSize{500, 330};
// The narrator's panel in the middle of the screen.
const Vec2 kNarratorAt{0, 80};
// The next button is placed to match this panel: its right edge, 410 + 70 = 480, is the panel's
// own, and its top, -160 + 70 = -90, reaches 20 above the panel's bottom at 80 - 190 = -110.
// Change the two together.
const Vec2 kNarratorSize{960, 380};

// Text starts empty, so a label can stay active without showing anything until a line is written
// into it. It wraps inside `box` and lets taps through to what lies beneath.
engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                        float size, Color color, Vec2 at, Vec2 box, bool bold) {
    engine::ui::Text& text =
        ui.CreateText(name, parent, "", size, color, TextAnchor::MiddleCenter, at, box);
    if (bold) text.fontStyle = platform::FontStyle::Bold;
    text.wrap = true;
    text.raycastTarget = false;
    return text;
}

// A null `sprite` skips the lookup and leaves an image of plain colour, as the two overlays need.
// Pictures take no taps, so even a full-screen one leaves the controls under it usable.
engine::ui::Image& Picture(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                           const char* sprite, Color color, Vec2 at, Vec2 size) {
    engine::ui::Image& image = ui.CreateImage(
        name, parent, sprite != nullptr ? SceneSprite(sprite) : nullptr, color, at, size);
    image.raycastTarget = false;
    return image;
}

// The sparkle burst of the "appear" effect, gone once its sparks are.
engine::GameObject& BuildAppearEffect(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject& object = scene.CreateObject("TutorialAppearEffect", parent);
    auto& sparks = object.AddComponent<engine::ParticleSystem>();
    sparks.sprite = SceneSprite("ui-sparkle");
    // Real time, so the burst keeps its pace when the game's clock is slowed or stopped.
    sparks.useUnscaledTime = true;
    sparks.duration = 0.2f;
    // All 16 sparks leave at time 0; the last of them is gone 0.9 s later, the longest lifetime
    // below.
    sparks.bursts = {{0, 16}};
    sparks.shape = engine::ParticleSystem::Shape::Circle;
    sparks.shapeRadius = 30;
    sparks.startSpeedMin = 220;
    sparks.startSpeedMax = 480;
    sparks.drag = 0.9f;
    sparks.startSizeMin = 34;
    sparks.startSizeMax = 64;
    sparks.startLifetimeMin = 0.5f;
    sparks.startLifetimeMax = 0.9f;
    sparks.startColor = Color::FromBytes(255, 235, 150);
    sparks.endColor = Color::White().WithAlpha(0);
    sparks.endSizeScale = 0.3f;
    sparks.SetSortingLayerName(SortingLayerTable::UI);
    // Above the arrow canvas, which sits at 50 on the same layer.
    sparks.sortingOrder = 55;
    sparks.Play();
    object.AddComponent<ParticleDestroyer>();
    return object;
}

// The trail of sparks behind the tardigrade while it flies.
engine::ParticleSystem& BuildFlightParticles(engine::Scene& scene, engine::Transform& parent) {
    engine::GameObject& object = scene.CreateObject("TardigradeFlightParticles", &parent);
    // Near the tail end of the picture, whose left edge is at -160. As a child of the root, the
    // emitter travels with the flight.
    object.transform().SetLocalPosition({-120, -10});
    auto& trail = object.AddComponent<engine::ParticleSystem>();
    trail.sprite = SceneSprite("ui-sparkle");
    trail.useUnscaledTime = true;
    trail.looping = true;
    trail.duration = 1;
    // With lifetimes of 0.4 to 0.8 s, about 40 * 0.6 = 24 sparks are alive at a time.
    trail.rateOverTime = 40;
    trail.shape = engine::ParticleSystem::Shape::Cone;
    trail.coneDirection = 180;
    trail.coneAngle = 40;
    trail.startSpeedMin = 60;
    trail.startSpeedMax = 160;
    trail.startSizeMin = 18;
    trail.startSizeMax = 40;
    trail.startLifetimeMin = 0.4f;
    trail.startLifetimeMax = 0.8f;
    trail.startColor = Color::FromBytes(170, 220, 255);
    trail.endColor = Color::FromBytes(255, 255, 255, 0);
    trail.endSizeScale = 0.2f;
    trail.SetSortingLayerName(SortingLayerTable::UI);
    trail.sortingOrder = 5;
    // Inactive until a flight needs it, since a looping trail would otherwise go on emitting while
    // the tardigrade stands still.
    object.SetActive(false);
    return trail;
}

}  // namespace

void TutorialScene::Build(engine::Scene& scene, engine::Transform& uiParent, Game& game,
                          ReviewPrompts* prompts) {
    // Must precede the pictures below, which ask for their sprites by name.
    RegisterTardigradeSprites(engine::SpriteRegistry::Global());
    UIManager& manager = *game.UIManager;
    TutorialManager& tutorial = *game.TutorialManager;
    engine::ui::UIBuilder ui(scene);
    if (manager.UICanvasRoot == nullptr) return;

    // Over the HUD, under its dialogs (the bonus and privacy questions come
    // on top of the tutorial's texts).
    RectTransform& layer = ui.CreateStretched("Tutorial", *manager.UICanvasRoot);
    // Taking the dialog root's index pushes that root one place later, so the dialogs draw over
    // this layer.
    if (manager.DialogRoot != nullptr) layer.SetSiblingIndex(manager.DialogRoot->GetSiblingIndex());

    engine::ui::Image& fade =
        Picture(ui, layer, "TutorialFadeOverlay", nullptr, Color::Black().WithAlpha(0), {}, {});
    // Anchors at opposite corners with a zero size delta make the overlay fill the layer at any
    // screen size. It stays active but starts at alpha 0, so fading it in only takes a change of
    // colour.
    RectOf(fade).SetAnchors({0, 0}, {1, 1});
    RectOf(fade).SetSizeDelta({0, 0});
    tutorial.TutorialFadeOverlay = &fade;

    // The store and the tab bar under a dark veil until the store's turn comes.
    const float lowerHeight = HudScene::kLowerPaneHeight + HudScene::kTabBarHeight;
    engine::ui::Image& lower = Picture(ui, layer, "LowerOverlay", nullptr,
                                       Color::FromBytes(8, 10, 24, 215), {}, {0, lowerHeight});
    // Anchored along the bottom edge, the zero width given above means the full width, and the
    // bottom pivot makes `lowerHeight` grow upwards from the edge.
    RectOf(lower).SetAnchors({0, 0}, {1, 0});
    RectOf(lower).SetPivot({0.5f, 0});
    RectOf(lower).SetAnchoredPosition({0, 0});
    lower.gameObject().SetActive(false);
    tutorial.LowerOverlay = &lower;

    // The narrator: the player's own thoughts, white on a dark panel.
    engine::ui::Image& background = Picture(ui, layer, "TardigradeSpeechBackground", "ui-panel",
                                            kPanel, kNarratorAt, kNarratorSize);
    background.gameObject().SetActive(false);
    tutorial.TardigradeSpeechBackground = &background;
    // The margin leaves 960 - 80 = 880 by 380 - 60 = 320 for the words, 40 in from each side and
    // 30 from top and bottom. The text is a sibling of the panel, so hiding the panel does not
    // hide it.
    engine::ui::Text& narrator = Label(ui, layer, "NarratorText", 54, Color::White(), kNarratorAt,
                                       kNarratorSize - Vec2{80, 60}, false);
    tutorial.NarratorText = &narrator;

    // The instruction, just over the store, pulsing between orange and white.
    engine::ui::Text& action =
        Label(ui, layer, "ActionText", 52, palette::kOrange, {0, -20}, {1000, 130}, true);
    tutorial.ActionText = &action;

    // The next button: its picture fades in once the line is typed out.
    auto& next =
        ui.CreateButtonAs<UIButton>("TutorialNextButton", layer, "", SceneSprite("ui-next"),
                                    Color::White(), {410, -160}, {140, 140});
    TutorialManager* t = &tutorial;
    // The listener holds a plain pointer, so the manager has to outlive the button.
    next.onClick.AddListener([t] { t->OnClickNextButton(); });
    tutorial.TutorialActionIcon = next.gameObject().GetComponent<engine::ui::Image>();
    next.gameObject().SetActive(false);

    // The tardigrade: root (flies about), body (hops and bobs), picture (shakes).
    RectTransform& root = ui.CreateRect("TardigradeRoot", layer, kTardigradeHome, {320, 200});
    RectTransform& body = ui.CreateRect("Tardigrade", root, {}, {320, 200});
    Picture(ui, body, "Picture", "tardigrade", Color::White(), {}, {320, 200});
    tutorial.TardigradeRoot = &root;
    tutorial.Tardigrade = &body;
    tutorial.TardigradeFlightParticles = &BuildFlightParticles(scene, root);

    engine::ui::Text& emote = Label(ui, root, "TardigradeEmoteText", 84,
                                    Color::FromBytes(255, 220, 90), {150, 130}, {220, 110}, true);
    emote.text = "!";
    emote.gameObject().SetActive(false);
    tutorial.TardigradeEmoteText = &emote;

    engine::ui::Image& bubble = Picture(ui, root, "TardigradeSpeechBubble", "ui-panel",
                                        Color::White(), kBubbleAt, kBubbleSize);
    // Two small puffs lead from the speaker to its bubble.
    Picture(ui, bubble.transform(), "Puff", "ui-circle", Color::White(),
            {-kBubbleSize.x / 2 - 34, -70}, {44, 44});
    // The smaller puff ends up at 500 - 250 - 78 = 172 from the root, just beyond the picture's
    // edge at 160, and the larger one at 216, nearer the bubble.
    Picture(ui, bubble.transform(), "SmallPuff", "ui-circle", Color::White(),
            {-kBubbleSize.x / 2 - 78, -96}, {26, 26});
    engine::ui::Text& speech = Label(ui, bubble.transform(), "TardigradeSpeechText", 44,
                                     palette::kInk, {}, kBubbleSize - Vec2{56, 44}, false);
    bubble.gameObject().SetActive(false);
    tutorial.TardigradeSpeechBubble = &RectOf(bubble);
    tutorial.TardigradeSpeechText = &speech;
    // Hides everything below it. The bubble, the emote and the trail also have their own flags
    // off, so showing the root brings up the tardigrade alone.
    root.gameObject().SetActive(false);

    // The arrow points at dialogs' buttons too: its own canvas over them.
    engine::GameObject& arrowCanvas =
        scene.CreateObjectWith<RectTransform>("TutorialArrowCanvas", &uiParent);
    auto& arrowRoot = arrowCanvas.transformAs<RectTransform>();
    // This canvas hangs from `uiParent` instead of the HUD canvas, so it is given the reference
    // size itself.
    arrowRoot.SetSizeDelta(engine::Screen::ReferenceSize());
    auto& canvas = arrowCanvas.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingLayerName(SortingLayerTable::UI);
    canvas.sortingOrder = 50;  // over the HUD and its dialogs, under the prompts
    tutorial.TutorialArrow = &BuildTutorialArrow(arrowRoot, "TutorialArrow");

    // The manager gets the object that holds the income text, so the whole block can be handled at
    // once. With no text or no parent the field is left as it was.
    if (manager.IncomeRateText != nullptr && manager.IncomeRateText->transform().parent())
        tutorial.IdleIncomeUI = &manager.IncomeRateText->transform().parent()->gameObject();
    tutorial.Prompts = prompts;
    // Only the name and the builder are stored here; the effect itself is made when the template
    // is used.
    tutorial.AppearEffectTemplate = {"TutorialAppearEffect", BuildAppearEffect};
}

}  // namespace game
