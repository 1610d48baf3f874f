// What the universe draws, read back from the recording device: the real
// scene and the real effects, one 1080 x 1920 frame (one pixel per unit).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "game/numbers/double_extension.h"
#include "game/obstacles/obstacle_manager.h"
#include "game/persistence/game_state_data.h"
#include "game/scene/universe_effect_templates.h"
#include "game/scene/universe_scene.h"
#include "game/universe/fading_text.h"
#include "game/universe/mergeable_object.h"
#include "game/universe/mergeable_object_manager.h"
#include "game/universe/universe_background.h"
#include "game/universe/universe_background_controller.h"
#include "game/universe/universe_background_renderer.h"
#include "game/universe/universe_manager.h"
#include "game/universe/universe_visual_effects.h"
#include "game/universe/wall.h"
#include "tests/game/universe/universe_fixture.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vec2;
using game::MergeableObject;
using platform::RecordedDraw;
using universetest::Kind;

// Uses the engine's own conversion, so that an expected tint can be compared with a drawn quad
// byte for byte.
platform::Rgba8 Bytes(engine::Color c) {
    return engine::ToRgba8(c);
}

// Starts a whole game for each test and looks at what its last frame drew. Members are initialised
// in the order they are declared, so the game has to stay above the references taken from it.
class UniverseView : public ::testing::Test {
protected:
    testsupport::HeadlessGame hg;
    game::Game& g = hg.Game();
    game::MergeableObjectManager& objects = *g.MergeableObjectManager;
    game::UniverseManager& universe = *g.UniverseManager;

    void SetUp() override {
        // Kind 2 starts out locked, which the hint for a pair that cannot merge depends on, and
        // the zoom tests unlock it themselves. The ratios are all 1, so a kind's width is also its
        // size in world units. Initialize comes last because it works out the scale from the list
        // and the unlocked id.
        g.Config->ObjectConfigList = {Kind(0, 100), Kind(1, 160), Kind(2, 240)};
        g.PlayerData->HighestCurrentObjectIdUnlocked = 1;
        universe.Initialize();
        objects.GlobalSpeedModifier = 0;  // objects stay where they are put
    }

    MergeableObject& Spawn(int32_t id, Vec2 at, Vec2 velocity = {}) {
        MergeableObject* o = objects.CreateMergeableObject(id);
        o->SetRelativePosition(at);
        o->Body->SetVelocity(velocity);
        return *o;
    }

    std::string NameOf(const RecordedDraw& d) const { return hg.Device().TextureName(d.texture); }

    // The quads of the last frame whose texture is the sprite `name` at any size.
    std::vector<RecordedDraw> Quads(const std::string& name) const {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The '@' closes the sprite's name; without it a name would also match longer names
        // that begin with it.
        std::vector<RecordedDraw> out;
        for (const RecordedDraw& d : hg.Device().Draws())
            if (d.kind == RecordedDraw::Kind::Quad && NameOf(d).rfind(name + "@", 0) == 0)
                out.push_back(d);
        return out;
    }

    // Glyphs drawn in `color` (the popups' texts).
    int GlyphsIn(engine::Color color) const {
        // Alpha is not part of the comparison, so a half-faded text still counts, but a glyph at
        // alpha 0 does not.
        const platform::Rgba8 c = Bytes(color);
        int n = 0;
        for (const RecordedDraw& d : hg.Device().Draws())
            if (d.kind == RecordedDraw::Kind::Quad && NameOf(d).rfind("glyph", 0) == 0 &&
                d.quad.color.r == c.r && d.quad.color.g == c.g && d.quad.color.b == c.b &&
                d.quad.color.a > 0)
                ++n;
        return n;
    }

    static Vec2 Center(const RecordedDraw& d) {
        return {d.quad.dest.x + d.quad.dest.w / 2, d.quad.dest.y + d.quad.dest.h / 2};
    }
    // World units to output pixels of the 1080 x 1920 frame.
    static Vec2 Screen(Vec2 world) { return {540 + world.x, 960 - world.y}; }
};

TEST_F(UniverseView, AnObjectDrawsItsKindsSpriteAndTintAtItsSizeAndPulsesWhileMerging) {
    game::ObjectConfig& kind = g.Config->ObjectConfigList[1];
    kind.SpriteName = "obj-planet";
    kind.SpriteColor = engine::Color::FromBytes(40, 200, 120);
    kind.SpriteScale = 1.25f;
    MergeableObject& o = Spawn(1, {200, -300});
    hg.Frames(1);

    std::vector<RecordedDraw> quads = Quads("obj-planet");
    ASSERT_EQ(quads.size(), 1u);
    const platform::Rgba8 tint = Bytes(kind.SpriteColor);
    EXPECT_EQ(quads[0].quad.color.r, tint.r);
    EXPECT_EQ(quads[0].quad.color.g, tint.g);
    EXPECT_EQ(quads[0].quad.color.b, tint.b);
    // 160 units times the sprite scale of 1.25 is a quad 200 pixels wide.
    EXPECT_NEAR(quads[0].quad.dest.w, 160 * 1.25f, 0.5f);
    // Screen turns (200, -300) into (740, 1260): the world's origin is the middle of the frame,
    // and y is flipped because output pixels count downwards.
    EXPECT_NEAR(Center(quads[0]).x, Screen({200, -300}).x, 0.5f);
    EXPECT_NEAR(Center(quads[0]).y, Screen({200, -300}).y, 0.5f);

    // The merge pulse is on the skin's scale, and the picture follows it.
    o.SetState(game::MergeableObjectState::Merging);
    hg.Frames(20);
    quads = Quads("obj-planet");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].quad.dest.w, 160 * 1.25f * o.mergeScale, 0.5f);
    // Guards the width check above: with a pulse close to 1 in this frame, that check would pass
    // even if the picture ignored the pulse.
    EXPECT_GT(std::fabs(o.mergeScale - 1), 0.05f);
}

TEST_F(UniverseView, AFormingObjectDrawsOverTheOthersAndAnEnergyFlashTurnsItYellow) {
    // The forming one is made first, so only its layer puts it in front.
    g.Config->ObjectConfigList[1].SpriteName = "obj-star";
    MergeableObject& forming = *objects.CreateNewMergeableObject(g.Config->ObjectConfigList[1]);
    forming.SetRelativePosition({10, 10});
    MergeableObject& settled = Spawn(0, {0, 0});
    hg.Frames(10);
    // Lists the two sprites in the order they are drawn, so the last name is the one in front. The
    // part of the texture name from the '@' on is cut off, which leaves the bare sprite name to
    // compare.
    auto order = [&] {
        std::vector<std::string> names;
        for (const RecordedDraw& d : hg.Device().Draws()) {
            const std::string name = NameOf(d).substr(0, NameOf(d).find('@'));
            if (name == "obj-quark" || name == "obj-star") names.push_back(name);
        }
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"obj-quark", "obj-star"}));
    hg.Seconds(0.6);
    ASSERT_EQ(forming.State(), game::MergeableObjectState::Normal);
    hg.Frames(1);
    // Once it has settled, the star loses its place in front and the order is that of creation
    // again: the star was made first, so the quark now covers it.
    EXPECT_EQ(order(), (std::vector<std::string>{"obj-star", "obj-quark"}));
    hg.Seconds(0.6);

    settled.ProduceEnergy(1);
    hg.Frames(1);
    std::vector<RecordedDraw> quads = Quads("obj-quark");
    ASSERT_FALSE(quads.empty());
    const platform::Rgba8 c = quads.back().quad.color;
    // The quark's own tint is (0, 0.5, 1), with blue at its highest, so a high red and a low blue
    // can only come from the flash.
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 190);
    EXPECT_LT(c.b, 60) << "the skin flashes yellow (255, 235, 4) on a production";
}

TEST_F(UniverseView, AWallHitLightsAGlowAtTheHitPointThatFadesAway) {
    // Straight up into the top wall, fast enough to bounce.
    MergeableObject& o = Spawn(1, {100, 600}, {0, 900});
    game::Wall* top = nullptr;
    for (engine::Transform* t : universe.WallColliders->transform().children())
        if (t->gameObject().name == "TopCollider") top = t->gameObject().GetComponent<game::Wall>();
    ASSERT_NE(top, nullptr);
    // Stops at the first frame that shows the glow, before it has had time to fade. The object's
    // upper edge starts at 600 + 80 = 680 and has 70 units to go to the wall at 750, which takes
    // about 0.08 s at 900 units per second, so 30 frames are plenty.
    for (int i = 0; i < 30 && !top->Glow.shown; ++i) hg.Frames(1);
    ASSERT_TRUE(top->Glow.shown);
    (void)o;

    // Glued objects draw the same sprite in the colour of their kind, so the wall's glow has to be
    // picked out by its own yellow.
    std::vector<RecordedDraw> glows;
    const platform::Rgba8 yellow = Bytes(game::UniverseEffectTemplates::kWallGlowColor);
    for (const RecordedDraw& d : Quads("ui-glow"))
        if (d.quad.color.r == yellow.r && d.quad.color.g == yellow.g && d.quad.color.b == yellow.b)
            glows.push_back(d);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_NEAR(glows[0].quad.dest.w, top->Glow.size, 0.5f);
    EXPECT_NEAR(Center(glows[0]).x, Screen(top->Glow.worldPosition).x, 1.0f);
    EXPECT_NEAR(Center(glows[0]).y, Screen({0, 750}).y, 1.0f) << "on the universe's top edge";
    const uint8_t startAlpha = glows[0].quad.color.a;

    hg.Seconds(0.3);
    std::vector<RecordedDraw> later = Quads("ui-glow");
    ASSERT_FALSE(later.empty());
    EXPECT_LT(later.back().quad.color.a, startAlpha);
    hg.Seconds(0.4);
    for (const RecordedDraw& d : Quads("ui-glow"))
        EXPECT_FALSE(d.quad.color.r == yellow.r && d.quad.color.b == yellow.b)
            << "the glow is gone after 0.6 s";
}

TEST_F(UniverseView, AnEnergyPopupShowsTheLetterSuffixAmountRisesAndGoesAway) {
    g.Config->ObjectConfigList[0].IncomeValue = 12345;
    MergeableObject& o = Spawn(0, {-100, 0});
    o.ProduceEnergy(1);
    // The fixture leaves the game's own effects in place, and the cast relies on that: static_cast
    // checks nothing, so with a recorder set here, as UniverseTest does, it would be undefined
    // behaviour.
    auto& effects = static_cast<game::UniverseVisualEffects&>(*universe.Effects);
    std::vector<game::FadingText*> live;
    effects.PopupRoot->gameObject().GetComponentsInChildren(live);
    ASSERT_EQ(live.size(), 1u);
    const float startY = live[0]->transform().localPosition().y;
    EXPECT_FLOAT_EQ(startY, o.energyFadingText.localPosition.y) << "placed where the object asks";
    EXPECT_EQ(o.energyFadingText.text, game::DoubleExtension::ToLetterSuffix(12345));
    EXPECT_EQ(live[0]->Text->text, "+" + o.energyFadingText.text);

    hg.Frames(1);
    // Glyphs can be counted only where the bold font is present. Each character of the text, the
    // plus sign included, is then one quad. The checks on the popup's place and lifetime hold with
    // or without the font.
    const bool fonts = hg.Host().Fonts().HasFont(platform::FontStyle::Bold);
    if (fonts) {
        EXPECT_EQ(GlyphsIn(game::UniverseEffectTemplates::kEnergyColor),
                  static_cast<int>(live[0]->Text->text.size()));
    }

    hg.Seconds(game::UniverseEffectTemplates::kPopupLifetime / 2);
    EXPECT_GT(live[0]->transform().localPosition().y, startY + 30);
    // The extra 0.1 s carries the clock clearly past the end of the lifetime, so the result does
    // not hang on the exact frame in which the popup expires.
    hg.Seconds(game::UniverseEffectTemplates::kPopupLifetime / 2 + 0.1);
    // The popup is switched off and kept for reuse, not destroyed, which is why the pointer taken
    // at the start can still be read here.
    EXPECT_FALSE(live[0]->gameObject().activeInHierarchy()) << "back in the pool";
    EXPECT_EQ(GlyphsIn(game::UniverseEffectTemplates::kEnergyColor), 0);
    EXPECT_EQ(effects.LiveEnergyPopups(), 0);
}

TEST_F(UniverseView, ABusyUniverseKeepsOnlyTheNewestPopupsAndAZoomClearsThem) {
    auto& effects = static_cast<game::UniverseVisualEffects&>(*universe.Effects);
    // Producers far enough apart that none of their popups meet.
    for (int i = 0; i < 3 * game::UniverseVisualEffects::kMaxEnergyPopups; ++i) {
        // Lays the producers out in four columns 280 apart and rows 70 apart: number 5 is in
        // column 1 of row 1, at (-140, -230). Popups that met would add up to one, and the count
        // below would then fall short of the limit for the wrong reason.
        const float column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
        MergeableObject& o = Spawn(0, {-420.0f + 280 * column, -300.0f + 70 * row});
        o.ProduceEnergy(1);
        hg.Frames(1);
    }
    EXPECT_EQ(effects.LiveEnergyPopups(), game::UniverseVisualEffects::kMaxEnergyPopups);

    // The ratio of kind 2 is 1, so the scale target can stay as it is. Entering the Scaling state
    // is enough to clear the popups, and one frame later none may be left.
    g.PlayerData->HighestCurrentObjectIdUnlocked = 2;
    universe.SetState(game::UniverseState::Scaling);
    hg.Frames(1);
    EXPECT_EQ(effects.LiveEnergyPopups(), 0);
    EXPECT_EQ(GlyphsIn(game::UniverseEffectTemplates::kEnergyColor), 0);
}

// Popups that would land on each other show one sum, and every popup stays in
// the universe to the top of its rise: clear of the HUD above it, of the open
// store below it and of the side walls.
TEST_F(UniverseView, PopupsThatMeetAddUpAndAllStayInsideTheUniverse) {
    auto& effects = static_cast<game::UniverseVisualEffects&>(*universe.Effects);
    g.Config->ObjectConfigList[0].IncomeValue = 1000;
    MergeableObject& a = Spawn(0, {-100, 100});
    MergeableObject& b = Spawn(0, {-90, 110});
    MergeableObject& apart = Spawn(0, {300, 100});
    a.ProduceEnergy(1);
    hg.Frames(1);
    // This one produces a frame after its neighbour, so its amount has to join a popup that is
    // already showing: 1000 + 2000 = 3000. The producer at x = 300 is too far away to join and
    // keeps its own 1000, which leaves two popups for three productions.
    b.ProduceEnergy(2);
    apart.ProduceEnergy(1);
    hg.Frames(1);
    std::vector<game::FadingText*> live;
    effects.PopupRoot->gameObject().GetComponentsInChildren(live);
    ASSERT_EQ(effects.LiveEnergyPopups(), 2);
    std::vector<std::string> texts;
    // Popups waiting in the pool hang under the same root and may still hold an old text, so only
    // the active ones are read.
    for (const game::FadingText* f : live)
        if (f->gameObject().activeSelf()) texts.push_back(f->Text->text);
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "+" + game::DoubleExtension::ToLetterSuffix(3000)),
        texts.end());
    EXPECT_NE(
        std::find(texts.begin(), texts.end(), "+" + game::DoubleExtension::ToLetterSuffix(1000)),
        texts.end());

    const float floor = universe.FloorY(-750);
    struct Case {
        Vec2 at;
        double multiplier;  // tells the popups apart
    };
    // Each spot is close to an edge: (-530, 740) is 10 units from both the left wall and the top,
    // so a popup centred there would stick out if it were not moved inwards. The third case
    // follows the floor, wherever that is at the moment.
    for (Case c : {Case{{-530, 740}, 10}, Case{{530, 745}, 20}, Case{{0, floor + 5}, 30},
                   Case{{-535, -740}, 40}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        MergeableObject& o = Spawn(0, c.at);
        o.ProduceEnergy(c.multiplier);
        hg.Frames(1);
        // The amount is what identifies the popup of this case. Had it been added to one from an
        // earlier case, the sum would match nothing and the assertion below would fail.
        const game::FadingText* newest = nullptr;
        std::vector<game::FadingText*> all;
        effects.PopupRoot->gameObject().GetComponentsInChildren(all);
        for (const game::FadingText* f : all)
            if (f->gameObject().activeSelf() && f->Amount == o.energyPerBounce * 1) newest = f;
        ASSERT_NE(newest, nullptr);
        const Vec2 p = newest->transform().localPosition();
        const float scale = newest->transform().localScale().x;
        // The preferred width and the font size are measured before scaling, so both are
        // multiplied by the popup's scale to get its real extent around its centre.
        const float halfWidth = newest->Text->preferredWidth() * 0.5f * scale;
        const float halfHeight = newest->Text->fontSize * 0.5f * scale;
        EXPECT_GE(p.x - halfWidth, -540);
        EXPECT_LE(p.x + halfWidth, 540);
        EXPECT_GE(p.y - halfHeight, floor);
        // Only the upper limit includes the rise: the popup is measured just after it appears and
        // still has that distance to climb, while its sides and its lower edge come no closer to
        // their limits.
        EXPECT_LE(p.y + game::FadingText::kRise + halfHeight, 750);
    }
}

// Two of a kind whose next kind is locked do nothing when they meet: a player
// who brings them together is told why, once in a while; objects meeting on
// their own say nothing.
TEST_F(UniverseView, APairThatCannotMergeYetTellsThePlayerWhyNowAndThen) {
    auto& effects = static_cast<game::UniverseVisualEffects&>(*universe.Effects);
    g.Config->ObjectConfigList[2].SpriteName = "obj-atom";
    const std::string next = g.Config->ObjectConfigList[2].Name();
    // An empty name would be found in every text, and the later check that the hint names the
    // locked kind would then prove nothing.
    ASSERT_FALSE(next.empty());
    // Hints and energy popups share one root, so a hint is told apart by its object's name, and
    // those that are switched off are passed over.
    auto hints = [&] {
        std::vector<std::string> shown;
        std::vector<game::FadingText*> all;
        effects.PopupRoot->gameObject().GetComponentsInChildren(all);
        for (const game::FadingText* f : all)
            if (f->gameObject().activeSelf() && f->gameObject().name == "HintText")
                shown.push_back(f->Text->text);
        return shown;
    };
    // Kind 1 makes kind 2, which is locked: they meet on their own first.
    Spawn(1, {-300, 300}, {80, 0});
    Spawn(1, {-100, 300}, {-80, 0});
    // With centres 200 apart and a width of 160 there are 40 units between the two. They close at
    // 160 units per second and touch after a quarter of a second, well before these frames are
    // over.
    hg.Frames(90);
    EXPECT_TRUE(hints().empty());

    MergeableObject& thrown = Spawn(1, {200, -100});
    MergeableObject& target = Spawn(1, {400, -100});
    // Plays the player's part by hand: take hold, start the drag, drop with a push towards the
    // target, and only then clear the held flag. The earlier pair met without any of this, and
    // that is the whole difference between silence and a hint.
    thrown.SetIsBeingDragged(true);
    thrown.OnDragStart(thrown.DragPosition());
    thrown.OnDrop({400, 0});
    thrown.SetIsBeingDragged(false);
    hg.Frames(40);
    ASSERT_EQ(hints().size(), 1u);
    EXPECT_NE(hints()[0].find(next), std::string::npos) << hints()[0];
    // An object on its own is a group of one, so a size of 1 means that the pair has not glued.
    EXPECT_EQ(target.GroupedObjects->size(), 1u) << "still apart";

    // Thrown again at once: no second hint yet; after the interval, one more.
    for (int i = 0; i < 2; ++i) {
        thrown.SetRelativePosition({200, -100});
        thrown.OnDrop({400, 0});
        target.SetRelativePosition({400, -100});
        hg.Frames(30);
    }
    // At most one, not exactly one, because the first hint may already have gone by now. Two would
    // mean that a repeated throw had brought up another within the interval.
    EXPECT_LE(hints().size(), 1u);
    // Waits the full interval counted from here, so that it has surely passed since the last hint,
    // whichever throw that came from.
    hg.Seconds(game::UniverseVisualEffects::kHintInterval);
    thrown.SetRelativePosition({200, -100});
    target.SetRelativePosition({400, -100});
    thrown.OnDrop({400, 0});
    hg.Frames(30);
    EXPECT_EQ(hints().size(), 1u) << "the new one, the old one gone";
}

TEST_F(UniverseView, AHeldObjectDrawsSpokesToItsPartnersAndAGluedPairGlows) {
    game::ObjectConfig& kind = g.Config->ObjectConfigList[0];
    kind.SpriteColor = engine::Color::FromBytes(250, 90, 60);
    MergeableObject& held = Spawn(0, {-300, 0});
    Spawn(0, {300, 200});
    Spawn(0, {300, -200});
    hg.Frames(1);
    // Spokes are recognised by how they are drawn, as additive triangles with no texture, and
    // three indices make one triangle. The zero counted before the drag shows that nothing else in
    // this scene is drawn that way.
    auto lineTriangles = [&] {
        int n = 0;
        for (const RecordedDraw& d : hg.Device().Draws())
            if (d.kind == RecordedDraw::Kind::Triangles && d.texture == platform::kNoTexture &&
                d.blend == platform::BlendMode::Additive)
                n += d.indexCount / 3;
        return n;
    };
    EXPECT_EQ(lineTriangles(), 0);
    held.SetIsBeingDragged(true);
    held.OnDragStart(held.DragPosition());
    hg.Frames(1);
    EXPECT_GE(lineTriangles(), 4) << "two spokes of two triangles at least";
    held.OnDrop({});
    held.SetIsBeingDragged(false);
    hg.Frames(1);
    EXPECT_EQ(lineTriangles(), 0);

    // Two touching objects of a kind glue; each draws a glow in the kind's colour under it.
    objects.RemoveAllMergeableObjects();
    // Two objects are one short of a merge at this count, so the pair stays glued and its glows
    // can be counted.
    g.Config->ObjectConfigList[0].MergeCount = 3;
    Spawn(0, {0, 0}, {40, 0});
    // At 100 wide and 95 apart the two overlap by 5 units from the start, and their velocities
    // press them together, so they do not have to find each other first.
    Spawn(0, {95, 0}, {-40, 0});
    hg.Frames(20);
    ASSERT_EQ(objects.AllObjects.size(), 2u);
    ASSERT_EQ(objects.AllObjects[0]->GroupedObjects->size(), 2u);
    const platform::Rgba8 tint = Bytes(kind.SpriteColor);
    int glows = 0;
    for (const RecordedDraw& d : Quads("ui-glow"))
        if (d.quad.color.r == tint.r && d.quad.color.g == tint.g && d.quad.color.b == tint.b)
            ++glows;
    EXPECT_EQ(glows, 2);
}

TEST_F(UniverseView, BackgroundsFadeAndShrinkByTheirProgress) {
    g.Config->UniverseBackgroundConfigList = {{0, 4, "bg-quantum", 1.6f, 0.6f}};
    universe.UniverseBackgroundController->Rebuild();
    game::UniverseBackground& bg =
        *universe.UniverseBackgroundController->UniverseBackgrounds.at(0);
    // Progress takes effect on screen only with the next frame, so one is run before looking. Clip
    // entries are left out because they draw no picture, and a null result means that the
    // background was not drawn at all.
    auto drawn = [&](float progress) -> const RecordedDraw* {
        universe.UniverseBackgroundController->SetProgress(progress);
        hg.Frames(1);
        // Stretched over a mesh, or (opaque and first seen) one copy.
        for (const RecordedDraw& d : hg.Device().Draws())
            if (d.kind != RecordedDraw::Kind::Clip && NameOf(d).rfind("bg-quantum@", 0) == 0)
                return &d;
        return nullptr;
    };
    struct Case {
        float progress;
        bool shown;
    };
    for (Case c : {Case{-0.5f, false}, Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true},
                   Case{5, false}}) {
        SCOPED_TRACE(c.progress);
        const RecordedDraw* d = drawn(c.progress);
        // At the very start of its range a picture is there but still clear.
        ASSERT_EQ(d != nullptr, c.shown);
        if (d == nullptr) continue;
        const float t = c.progress / 4;
        // A mesh carries its alpha in its vertices, so the first one is read. A plain copy is used
        // only for an opaque picture and therefore counts as 255.
        const int alpha = d->kind == RecordedDraw::Kind::Triangles
                              ? hg.Device().Vertices()[static_cast<size_t>(d->firstVertex)].color.a
                              : 255;
        EXPECT_NEAR(alpha, std::lround(255 * bg.FadeCurve.Evaluate(t)), 1);
        // The scale runs from 1.6 down to 0.6, a change of exactly 1, so the smoothstep value is
        // subtracted as it is. Progress 2 is halfway through the range: t = 0.5 gives 0.5 and a
        // scale of 1.1.
        const float scale = 1.6f - (3 * t * t - 2 * t * t * t);
        EXPECT_NEAR(bg.transform().localScale().x, scale, 1e-4f);
    }
    // The picture's extent follows its scale, drawn large enough to fill the
    // universe at the smallest scale of its range.
    auto& renderer = *bg.gameObject().GetComponent<game::UniverseBackgroundRenderer>();
    universe.UniverseBackgroundController->SetProgress(1);
    // Dividing by the scale gives the width drawn per unit of scale. That has to be the same at
    // another progress, or the picture would change size by something other than its scale.
    const float at1 = renderer.DrawnRect().width / bg.transform().localScale().x;
    universe.UniverseBackgroundController->SetProgress(2.8f);
    EXPECT_NEAR(renderer.DrawnRect().width, at1 * bg.transform().localScale().x, 1.0f);
}

// After every zoom the universe rests at a whole kind; whatever pictures are
// then half way through their hand-over, one of them is opaque and fills the
// universe with its faded edge outside it.
TEST(UniverseBackgrounds, AnOpaquePictureFillsTheUniverseAtEveryKind) {
    // Runs on the game's own list of backgrounds and not on rows made up here, so a change to that
    // list which leaves a kind without full cover fails in this test.
    testsupport::HeadlessGame hg;
    game::UniverseBackgroundController& controller =
        *hg.Game().UniverseManager->UniverseBackgroundController;
    ASSERT_FALSE(controller.UniverseBackgrounds.empty());
    float last = 0;
    for (const game::UniverseBackground* bg : controller.UniverseBackgrounds)
        last = std::max(last, bg->Config.RangeEnd);
    const engine::Rect universeRect{-game::UniverseScene::kWidth / 2,
                                    -game::UniverseScene::kHeight / 2, game::UniverseScene::kWidth,
                                    game::UniverseScene::kHeight};
    for (int n = 0; n <= static_cast<int>(last); ++n) {
        SCOPED_TRACE("kind " + std::to_string(n));
        controller.SetProgress(static_cast<float>(n));
        const game::UniverseBackground* top = nullptr;  // the last opaque one drawn
        for (const game::UniverseBackground* bg : controller.UniverseBackgrounds)
            if (bg->BackgroundImage.visible && bg->BackgroundImage.alpha >= 0.999f) top = bg;
        ASSERT_NE(top, nullptr);
        const engine::Rect drawn =
            top->gameObject().GetComponent<game::UniverseBackgroundRenderer>()->DrawnRect();
        // Within this band along its border a picture is see-through even at full alpha. Only the
        // rectangle inside the band counts as cover, so the drawn one has to reach past the
        // universe by the band's width on all four sides.
        const float band =
            game::UniverseBackgroundRenderer::kFadedEdge * std::min(drawn.width, drawn.height);
        EXPECT_LE(drawn.xMin() + band, universeRect.xMin()) << top->Config.SpriteName;
        EXPECT_GE(drawn.xMax() - band, universeRect.xMax()) << top->Config.SpriteName;
        EXPECT_LE(drawn.yMin() + band, universeRect.yMin()) << top->Config.SpriteName;
        EXPECT_GE(drawn.yMax() - band, universeRect.yMax()) << top->Config.SpriteName;
    }
}

// The first picture a player sees is painted at its size from the first
// frame on: no stretched screen-sized texture is made beside its copy.
TEST(UniverseBackgrounds, TheFirstPictureShownIsACopyFromItsFirstFrame) {
    testsupport::HeadlessGame hg;
    // Looks at each frame separately, because a stretched texture used only in the first one would
    // leave no trace in the draws of a later frame.
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        hg.Frames(1);
        int copies = 0;
        for (const RecordedDraw& d : hg.Device().Draws()) {
            const std::string& name = hg.Device().TextureName(d.texture);
            if (name.rfind("bg-", 0) != 0) continue;
            EXPECT_EQ(d.kind, RecordedDraw::Kind::Quad) << name;
            // A '+' in the texture's name marks a copy painted at its final size. One is expected
            // in each frame, so a background drawn as a quad from any other texture does not
            // satisfy the test.
            if (name.find('+') != std::string::npos) ++copies;
        }
        EXPECT_EQ(copies, 1);
    }
}

TEST_F(UniverseView, TheScreenFlashCoversEverythingAndFadesOut) {
    const engine::Color blue = engine::Color::FromBytes(40, 90, 250);
    universe.Effects->FlashScreen(blue, 0.3f);
    hg.Frames(2);
    // Searches from the back, since the flash is expected to be the last thing drawn. The pointer
    // leads into the draws of the last frame and has to be fetched again after more frames have
    // run.
    auto flashQuad = [&]() -> const RecordedDraw* {
        const std::vector<RecordedDraw>& draws = hg.Device().Draws();
        for (auto it = draws.rbegin(); it != draws.rend(); ++it)
            if (it->kind == RecordedDraw::Kind::Quad && it->texture == platform::kNoTexture)
                return &*it;
        return nullptr;
    };
    const RecordedDraw* flash = flashQuad();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash, &hg.Device().Draws().back()) << "over everything";
    EXPECT_EQ(flash->quad.color.b, 250);
    EXPECT_NEAR(flash->quad.dest.w, 1080, 1);
    EXPECT_NEAR(flash->quad.dest.h, 1920, 1);
    const uint8_t early = flash->quad.color.a;
    EXPECT_GT(early, 150);
    hg.Seconds(0.15);
    ASSERT_NE(flashQuad(), nullptr);
    EXPECT_LT(flashQuad()->quad.color.a, early);
    hg.Seconds(0.2);
    const RecordedDraw* gone = flashQuad();
    // Some other untextured quad may be the last one when the flash is over, so finding a quad is
    // no failure unless it has the flash's blue of 250.
    EXPECT_TRUE(gone == nullptr || gone->quad.color.b != 250);
}

// A zoom fades the obstacle set out and back in, each sprite to its own
// alpha: a see-through zone comes back see-through.
TEST_F(UniverseView, AZoomFadesTheObstaclesOutAndBackToTheirOwnAlpha) {
    engine::GameObject& part =
        g.gameObject().scene().CreateObject("Zone", g.ObstacleManager->ObstacleRoot);
    // Two sprites on one object with different alphas, 0.3 here and the default of 1 on the bar. A
    // fade that brought both back to one common value would get one of them wrong.
    auto& fill = part.AddComponent<engine::SpriteRenderer>();
    fill.color = engine::Color::White().WithAlpha(0.3f);
    auto& bar = part.AddComponent<engine::SpriteRenderer>();
    g.PlayerData->HighestCurrentObjectIdUnlocked = 2;
    universe.SetState(game::UniverseState::Scaling);
    hg.Seconds(0.5);
    EXPECT_NEAR(fill.color.a, 0, 0.01f);
    EXPECT_NEAR(bar.color.a, 0, 0.01f);
    // Half a second of the zoom has already passed, so this ends a full second after the zoom-out
    // time and leaves room for the sprites to fade back in.
    hg.Seconds(universe.ZoomOutTime + 0.5);
    ASSERT_EQ(universe.State(), game::UniverseState::Ready);
    EXPECT_NEAR(fill.color.a, 0.3f, 0.01f);
    EXPECT_NEAR(bar.color.a, 1, 0.01f);
}

}  // namespace
