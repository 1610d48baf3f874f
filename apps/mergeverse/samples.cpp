/*
 * Builds two hand-laid demonstration scenes, chosen by name in BuildSample. Each builder first
 * sets the sorting layers and registers the game's sprites, because the code after that looks both
 * up by name, and ends with FinishLoading once its objects exist. The "ui" scene is made in a
 * fixed order: BuildUniverse hands back its moving bodies, BuildHud hands back the Energy icon,
 * and BuildEffects joins the two with particles that fly from one body to that icon. The "sprites"
 * scene is a static grid worked out from the list of sprite names.
 */
#include "apps/mergeverse/samples.h"

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_builder.h"
#include "game/art/sprite_catalog.h"

namespace samples {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::TextAnchor;

// Looks in the global registry, so RegisterGameSprites has to run first. BuildSpriteSheet allows
// for a null result.
const engine::Sprite* SpriteNamed(const char* name) {
    return engine::SpriteRegistry::Global().Find(name);
}

// Flies straight and bounces off the edges of the universe, as the game's objects do.
class Drifter : public engine::Component {
public:
    Vec2 velocity;
    // Half the body's size; it moves the turning points inwards so that the rim, not the centre,
    // meets the edge.
    float radius = 50;
    float spin = 0;  // degrees per second

    // Moves by velocity times the frame's time and turns one axis round when the new position is
    // past its limit; the turned velocity counts from the next frame. The field reaches from -540
    // to 540 across and from -440 to 780 up. The quark, with radius 30, turns when its centre
    // passes 510 or -510 in x, and 750 or -410 in y.
    void Update() override {
        const float dt = engine::Time::deltaTime();
        Vec2 p = transform().position() + velocity * dt;
        if (std::fabs(p.x) > 540 - radius) velocity.x = -velocity.x;
        if (p.y > 780 - radius || p.y < -440 + radius) velocity.y = -velocity.y;
        transform().SetPosition(p);
        transform().SetLocalRotation(transform().localRotation() + spin * dt);
    }
};

// `size` is used as the object's scale and as the width of its trail, and half of it as the
// Drifter's radius, so changing it keeps the three in step.
struct Body {
    const char* sprite;
    Color tint;
    float size;
    Vec2 start;
    Vec2 velocity;
};

// Appends one pointer per row of kBodies, in table order. BuildUiSample picks bodies by index (2
// is the molecule, 7 the star, 8 the galaxy), so a row added or moved here changes which ones get
// the lines and effects. The scene owns the objects; the pointers are borrowed.
void BuildUniverse(engine::Scene& scene, std::vector<engine::GameObject*>& bodies) {
    static const Body kBodies[] = {
        {"obj-quark", Color::FromBytes(255, 120, 150), 60, {-300, 600}, {420, -160}},
        {"obj-atom", Color::FromBytes(110, 200, 255), 110, {250, 620}, {-380, 120}},
        {"obj-molecule", Color::FromBytes(150, 255, 170), 130, {-320, 300}, {300, 260}},
        {"obj-cell", Color::FromBytes(255, 170, 210), 150, {330, 250}, {-260, -300}},
        {"obj-creature", Color::FromBytes(255, 205, 110), 140, {-330, -60}, {340, 150}},
        {"obj-planet", Color::FromBytes(90, 170, 255), 160, {330, -120}, {-300, -220}},
        {"obj-gas-giant", Color::FromBytes(240, 190, 140), 180, {-300, -330}, {260, -120}},
        {"obj-star", Color::FromBytes(255, 230, 150), 170, {300, -340}, {-280, 90}},
        {"obj-galaxy", Color::FromBytes(190, 160, 255), 210, {0, 80}, {180, 330}},
    };
    engine::Transform& universe = scene.CreateObject("Universe").transform();
    for (const Body& b : kBodies) {
        engine::GameObject& o = scene.CreateObject(b.sprite, &universe);
        // Set on the parent, so the skin created below it takes the same size without a scale of
        // its own.
        o.transform().SetLocalScale(b.size);
        o.transform().SetPosition(b.start);
        auto& drift = o.AddComponent<Drifter>();
        drift.velocity = b.velocity;
        drift.radius = b.size / 2;
        // Set once from the starting velocity: the quark turns at 420 * 0.12 = 50.4 degrees per
        // second, and a body that starts leftwards spins the other way. A bounce does not change
        // it.
        drift.spin = b.velocity.x * 0.12f;
        // The skin on a child, as the game's objects have it.
        engine::GameObject& skin = scene.CreateObject("Skin", &o.transform());
        auto& sprite = skin.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = SpriteNamed(b.sprite);
        sprite.color = b.tint;
        sprite.SetSortingLayerName("ObjectSprites");
        // Puts the skins over the trails, which share the layer and keep the default order.
        sprite.sortingOrder = 1;
        auto& trail = o.AddComponent<engine::TrailRenderer>();
        trail.time = 0.35f;
        // As wide as the body at the head and half as wide at the tail.
        trail.startWidth = b.size;
        trail.endWidth = b.size * 0.5f;
        // The tint taken 30% of the way to white, so the trail's head is paler than the body; from
        // there it fades to the plain tint at alpha 0.
        Color head = Color::Lerp(b.tint, Color::White(), 0.3f);
        trail.startColor = head.WithAlpha(0.55f);
        trail.endColor = b.tint.WithAlpha(0);
        trail.SetSortingLayerName("ObjectSprites");
        bodies.push_back(&o);
    }
}

// Lines from a dragged object to its partners, as the merge indicator draws them.
class IndicatorLines : public engine::Component {
public:
    // The first entry is the dragged object, the others its partners. The pointers are not owned,
    // so the objects must live as long as this component is updated.
    std::vector<engine::GameObject*> ends;
    // Rebuilds the points each time from the current positions, since the bodies move in Drifter's
    // Update. With ends {m, a, b, c} the points are a, m, b, m, c, m: of two neighbours one is m,
    // so no line runs straight from partner to partner. Fewer than two ends give an empty list.
    // Needs a LineRenderer on the same object.
    void LateUpdate() override {
        auto* line = gameObject().GetComponent<engine::LineRenderer>();
        std::vector<Vec2> points;
        for (size_t i = 1; i < ends.size(); ++i) {
            points.push_back(ends[i]->transform().position());
            points.push_back(ends[0]->transform().position());
        }
        line->SetPositions(points);
    }
};

// Returns the new text so that a caller can go on to set its style. The string may carry markup
// for size, colour and bold.
engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent,
                        const std::string& text, float size, Color color, TextAnchor align,
                        Vec2 pos, Vec2 box) {
    return ui.CreateText("Text", parent, text, size, color, align, pos, box);
}

// Lays out the HUD with fixed sample values and stores the Energy icon's object in
// energyTarget[0], for BuildEffects to aim at.
void BuildHud(engine::Scene& scene, engine::GameObject* energyTarget[1]) {
    engine::ui::UIBuilder ui(scene);
    engine::ui::Canvas& canvas = ui.CreateCanvas("HUD", "UI");
    engine::Transform& root = canvas.transform();
    const Color ink = Color::FromBytes(40, 44, 70);

    // The resource strip along the top.
    engine::ui::Image& strip =
        ui.CreateImage("Resources", root, SpriteNamed("ui-panel"),
                       Color::FromBytes(20, 24, 48, 215), {0, 890}, {1040, 120});
    // `x` is the middle of an entry: the icon goes 110 to its left and the amount's box 40 to its
    // right, so energy at -340 has its icon at -450 and its text box at -300.
    struct Resource {
        const char* icon;
        const char* amount;
        float x;
    };
    const Resource resources[] = {
        {"icon-energy", "1.25m", -340}, {"icon-merge-coin", "42", 20}, {"icon-gem", "7", 330}};
    for (const Resource& r : resources) {
        engine::ui::Image& icon = ui.CreateImage(r.icon, strip.transform(), SpriteNamed(r.icon),
                                                 Color::White(), {r.x - 110, 0}, {92, 92});
        Label(ui, strip.transform(), r.amount, 56, Color::White(), TextAnchor::MiddleLeft,
              {r.x + 40, -2}, {200, 80})
            .fontStyle = platform::FontStyle::Bold;
        // Compared as std::string because `icon` is a char pointer, and == on two pointers would
        // compare addresses, not letters.
        if (r.icon == std::string("icon-energy")) energyTarget[0] = &icon.gameObject();
    }

    // The dragged object's name and size, as the upper right text shows it.
    Label(ui, root, "Hydrogen Atom\n<size=36><color=#dfdfdf>0.1 nm</color></size>", 52,
          Color::White(), TextAnchor::UpperRight, {240, 760}, {560, 130})
        .fontStyle = platform::FontStyle::Bold;

    // A dialog panel: title in two colours and sizes, wrapped text, a button.
    engine::ui::Image& shadow = ui.CreateImage("Shadow", root, SpriteNamed("ui-shadow"),
                                               Color::White(), {0, -22}, {800, 480});
    // The shadow is decoration and larger than the panel, so it must not catch taps beside it.
    shadow.raycastTarget = false;
    engine::ui::Image& panel = ui.CreateImage("Panel", root, SpriteNamed("ui-panel"),
                                              Color::White(), {0, -10}, {760, 440});
    Label(ui, panel.transform(),
          "<color=#3a7bd5>New object!</color> <size=40><color=#e8a317>+5 Gems</color></size>", 60,
          ink, TextAnchor::UpperCenter, {0, 160}, {700, 90})
        .fontStyle = platform::FontStyle::Bold;
    Label(ui, panel.transform(),
          "Two atoms that touch glue together. When four are glued they merge into a "
          "<b>molecule</b> and pay one Merge Coin.",
          38, ink, TextAnchor::UpperLeft, {0, 40}, {660, 150});
    engine::ui::Button& buy = ui.CreateButton(
        "BuyButton", panel.transform(), "Buy  <color=#fff3a0>1.2k</color>",
        SpriteNamed("ui-button"), Color::FromBytes(70, 200, 110), {-150, -140}, {320, 110});
    (void)buy;
    engine::ui::Button& later =
        ui.CreateButton("LaterButton", panel.transform(), "Later", SpriteNamed("ui-button"),
                        Color::FromBytes(120, 130, 170), {190, -140}, {240, 110});
    (void)later;

    // Progress: a slider and a radial cooldown.
    engine::ui::Slider& slider = ui.CreateSlider(
        "Progress", root, SpriteNamed("ui-bar"), SpriteNamed("ui-circle"),
        Color::FromBytes(30, 34, 60, 220), Color::FromBytes(255, 190, 60), {-90, -330}, {620, 34});
    slider.SetValue(0.65f);
    engine::ui::Image& ring =
        ui.CreateImage("Cooldown", root, SpriteNamed("ui-ring"), Color::FromBytes(120, 220, 255),
                       {360, -330}, {110, 110});
    // Filled with Radial360 draws part of the ring: 0.7 of a full turn is 252 degrees.
    ring.type = engine::ui::Image::Type::Filled;
    ring.fillMethod = engine::ui::Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.fillAmount = 0.7f;
    ui.CreateImage("PowerIcon", ring.transform(), SpriteNamed("power-speed"), Color::White(), {},
                   {80, 80});

    // The object store: a horizontal scroll view of cards along the bottom.
    engine::ui::Image& store =
        ui.CreateImage("Store", root, SpriteNamed("ui-panel"), Color::FromBytes(20, 24, 48, 230),
                       {0, -700}, {1060, 470});
    engine::ui::ScrollRect& scroll =
        ui.CreateScrollView("StoreList", store.transform(), {0, 0}, {1020, 430}, true, false);
    engine::ui::RectTransform& content = engine::ui::UIBuilder::ContentOf(scroll);
    // The layout group places the cards side by side and the fitter widens the content to hold
    // them: five cards of 280, four gaps of 20 and 10 at each end make 1500. The view is 1020
    // wide, so there is something to scroll.
    auto& row = content.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.padding = {10, 10, 15, 15};
    // Keeps spare room from being shared out among the cards, which have a fixed size.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fit.horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    // One store entry. `locked` greys the card, its picture and its price button, adds a lock and
    // stops the button from being pressed.
    struct Card {
        const char* sprite;
        const char* title;
        const char* price;
        Color tint;
        bool locked;
    };
    const Card cards[] = {
        {"obj-quark", "Quark", "15", Color::FromBytes(255, 120, 150), false},
        {"obj-atom", "Atom", "1.2k", Color::FromBytes(110, 200, 255), false},
        {"obj-molecule", "Molecule", "85k", Color::FromBytes(150, 255, 170), false},
        {"obj-cell", "Cell", "3.1m", Color::FromBytes(255, 170, 210), true},
        {"obj-creature", "Tardigrade", "990m", Color::FromBytes(255, 205, 110), true},
    };
    for (const Card& c : cards) {
        engine::ui::Image& card = ui.CreateImage(
            c.title, content, SpriteNamed("ui-card"),
            c.locked ? Color::FromBytes(170, 175, 200) : Color::White(), {}, {280, 400});
        engine::ui::Image& pic = ui.CreateImage("Icon", card.transform(), SpriteNamed(c.sprite),
                                                c.tint, {0, 70}, {170, 170});
        if (c.locked) {
            pic.material = engine::Material::Grayscale;
            ui.CreateImage("Lock", card.transform(), SpriteNamed("ui-lock"), Color::White(),
                           {70, 130}, {80, 80});
        }
        Label(ui, card.transform(), c.title, 40, ink, TextAnchor::MiddleCenter, {0, -50}, {260, 50})
            .fontStyle = platform::FontStyle::Bold;
        // Made with an empty label; the price is filled in below, once the Energy icon is in place
        // beside it.
        engine::ui::Button& price = ui.CreateButton(
            "Price", card.transform(), "", SpriteNamed("ui-button"),
            c.locked ? Color::FromBytes(150, 150, 170) : Color::FromBytes(255, 175, 50), {0, -140},
            {240, 90});
        price.SetInteractable(!c.locked);
        ui.CreateImage("Energy", price.transform(), SpriteNamed("icon-energy"), Color::White(),
                       {-70, 4}, {56, 56})
            .raycastTarget = false;
        // Relies on CreateButton giving the button a child named "Label" with a Text on it;
        // neither lookup is checked for null.
        auto* label = price.gameObject()
                          .transform()
                          .Find("Label")
                          ->gameObject()
                          .GetComponent<engine::ui::Text>();
        label->text = c.price;
        // Moves the price 30 to the right to make room for the icon at -70. The static_cast is
        // unchecked and needs the label's transform to be a RectTransform.
        static_cast<engine::ui::RectTransform&>(label->transform()).SetAnchoredPosition({30, 0});
    }
}

// Both particle systems hang on children of the star, so their source travels with it.
// `energyTarget` comes from BuildHud, which must have run before.
void BuildEffects(engine::Scene& scene, engine::GameObject* star,
                  engine::GameObject* energyTarget) {
    // A merge burst of sparkles, replayed every second.
    engine::GameObject& burst = scene.CreateObject("MergeEffect", &star->transform());
    auto& sparks = burst.AddComponent<engine::ParticleSystem>();
    sparks.sprite = SpriteNamed("ui-sparkle");
    sparks.blend = platform::BlendMode::Additive;
    sparks.looping = true;
    sparks.playOnAwake = true;
    // Longer than the longest sparkle lives (0.9 s), so one burst of 24 is gone before the next
    // begins.
    sparks.duration = 1.0f;
    sparks.bursts = {{0.0f, 24}};
    sparks.startSpeedMin = 120;
    sparks.startSpeedMax = 320;
    sparks.startSizeMin = 18;
    sparks.startSizeMax = 40;
    sparks.startLifetimeMin = 0.5f;
    sparks.startLifetimeMax = 0.9f;
    sparks.drag = 0.9f;
    sparks.startColor = Color::FromBytes(255, 240, 170);
    sparks.endColor = Color::FromBytes(255, 140, 60);
    sparks.endSizeScale = 0.3f;
    sparks.angularVelocityMin = -180;
    sparks.angularVelocityMax = 180;
    sparks.SetSortingLayerName("ObjectSprites");
    // Above the skins, which have order 1 on the same layer.
    sparks.sortingOrder = 5;
    // A fixed seed, so the random values of the burst repeat from run to run.
    sparks.SetSeed(7);

    // Energy icons flying from the star to the HUD's Energy display.
    engine::GameObject& doobers = scene.CreateObject("EnergyDoobers", &star->transform());
    auto& icons = doobers.AddComponent<engine::ParticleSystem>();
    icons.sprite = SpriteNamed("icon-energy");
    icons.looping = true;
    icons.playOnAwake = true;
    // Shorter than an icon's life of 0.9 to 1.3 s, so each burst overlaps the next and up to 16
    // icons are in flight at once.
    icons.duration = 0.8f;
    icons.bursts = {{0.0f, 8}};
    icons.startSpeedMin = 250;
    icons.startSpeedMax = 450;
    icons.startSizeMin = 54;
    icons.startSizeMax = 64;
    icons.startLifetimeMin = 0.9f;
    icons.startLifetimeMax = 1.3f;
    icons.drag = 0.95f;
    icons.fadeOut = 0;
    // The icons first spread out for a quarter of a second, then head for the target; the
    // shortest-lived still has 0.65 s for the way.
    icons.homingDelay = 0.25f;
    icons.target = energyTarget;
    // On the HUD's layer, not that of the bodies, because the flight ends on a HUD icon and must
    // stay visible over the panels.
    icons.SetSortingLayerName("UI");
    icons.sortingOrder = 10;
    icons.SetSeed(11);
}

void BuildUiSample(engine::Scene& scene) {
    // The names given to canvases and renderers below have to be in this list, which runs from
    // back to front.
    engine::SortingLayers::Set({"Background", "Default", "ObjectSprites", "UI"});
    game::RegisterGameSprites(engine::SpriteRegistry::Global());

    scene.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor =
        Color::FromBytes(4, 6, 18);
    engine::ui::UIBuilder ui(scene);
    engine::ui::Canvas& back = ui.CreateCanvas("Background", "Background");
    ui.CreateStretched("Backdrop", back.transform())
        .gameObject()
        .AddComponent<engine::ui::Image>()
        .sprite = SpriteNamed("bg-stellar");

    std::vector<engine::GameObject*> bodies;
    BuildUniverse(scene, bodies);

    engine::GameObject& lines = scene.CreateObject("MergeIndicatorLines");
    auto& line = lines.AddComponent<engine::LineRenderer>();
    line.startWidth = 10;
    line.endWidth = 4;
    line.startColor = Color::FromBytes(150, 255, 170, 40);
    line.endColor = Color::FromBytes(210, 255, 220, 230);
    line.SetSortingLayerName("ObjectSprites");
    auto& indicator = lines.AddComponent<IndicatorLines>();
    // The molecule plays the dragged object; lines run from it to the quark, the creature and the
    // galaxy.
    indicator.ends = {bodies[2], bodies[0], bodies[4], bodies[8]};

    // Filled by BuildHud and read by BuildEffects, so those two calls cannot change places.
    engine::GameObject* energyTarget[1] = {nullptr};
    BuildHud(scene, energyTarget);
    BuildEffects(scene, bodies[7], energyTarget[0]);
    scene.FinishLoading();
}

// Every game sprite on a grid with its name; object sprites a second time, tinted.
void BuildSpriteSheet(engine::Scene& scene) {
    engine::SortingLayers::Set({"Default", "UI"});
    game::RegisterGameSprites(engine::SpriteRegistry::Global());
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>().backgroundColor =
        Color::FromBytes(46, 50, 70);
    engine::ui::UIBuilder ui(scene);
    engine::ui::Canvas& canvas = ui.CreateCanvas("Sheet", "UI");
    const auto& names = game::GameSpriteNames();
    const int columns = 8;
    // 1080 / 8 = 135 units for each column.
    const float cell = 1080.0f / columns;
    const float rowHeight = 160;
    static const Color kTints[] = {Color::FromBytes(255, 120, 150), Color::FromBytes(110, 200, 255),
                                   Color::FromBytes(150, 255, 170), Color::FromBytes(255, 205, 110),
                                   Color::FromBytes(190, 160, 255)};
    // Names are copied into strings because SpriteNamed needs a terminated C string, which a
    // string_view does not promise.
    std::vector<std::pair<std::string, Color>> entries;
    for (std::string_view n : names) entries.emplace_back(std::string(n), Color::White());
    int tint = 0;
    // The tints go round in a circle: the sixth object sprite gets the first tint again.
    for (std::string_view n : names)
        if (n.substr(0, 4) == "obj-") entries.emplace_back(std::string(n), kTints[tint++ % 5]);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The middle of the cell, counted from the top left with 20 left free above. Entry 9 is in
        // column 1, row 1: x = -540 + 135 * 1.5 = -337.5 and y = 940 - 160 * 1.5 = 700.
        Vec2 at{-540 + cell * (col + 0.5f), 960 - 20 - rowHeight * (row + 0.5f)};
        const engine::Sprite* sprite = SpriteNamed(entries[i].first.c_str());
        Vec2 size{104, 104};
        // Keeps the proportions at a height of 104: a sprite of 200 by 160 is drawn 130 wide.
        // Starting with 104.0f makes the division a float one. Square and missing sprites stay at
        // 104 by 104.
        if (sprite != nullptr && sprite->Width() != sprite->Height())
            size = {104.0f * sprite->Width() / sprite->Height(), 104.0f};
        // Raised by 14, the picture ends 38 below the cell's middle, while the name's box starts
        // 45 below it, so they do not overlap.
        ui.CreateImage(entries[i].first, canvas.transform(), sprite, entries[i].second,
                       at + Vec2{0, 14}, size);
        std::string label = entries[i].first;
        ui.CreateText("Name", canvas.transform(), label, 15, Color::FromBytes(220, 225, 240),
                      TextAnchor::MiddleCenter, at + Vec2{0, -58}, {cell, 26})
            .wrap = false;
    }
    scene.FinishLoading();
}

}  // namespace

// The names main accepts for --sample; each needs its branch in BuildSample. The list is static,
// so the reference stays valid after the call.
const std::vector<std::string>& SampleNames() {
    static const std::vector<std::string> names = {"ui", "sprites"};
    return names;
}

// Returns false for an unknown name and leaves the scene untouched.
bool BuildSample(const std::string& name, engine::Scene& scene) {
    if (name == "ui")
        BuildUiSample(scene);
    else if (name == "sprites")
        BuildSpriteSheet(scene);
    else
        return false;
    return true;
}

}  // namespace samples
