/*
 * Exercises the Helpers functions in two groups. Plain tests cover those that need nothing but
 * their arguments: text, dates, lists and geometry. The HelpersInGame tests start a headless game
 * first, because their helpers work with its configuration, clock, scene, tweens, audio or object
 * pool, and they step it frame by frame to see the effect. Small fake components take the place of
 * real texts and sprites and record what the helpers set on them.
 */
#include "game/util/helpers.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/scene.h"
#include "engine/time.h"
#include "game/config/config.h"
#include "game/core/game.h"
#include "tests/support/headless_game.h"

namespace {

using game::Helpers;

// Stand-ins for screen elements: just what the helpers ask of them.
struct FakeText : engine::Component {
    std::string text;
    // Starts at -1 so that a 0 seen later can only come from a helper hiding the text.
    int visible = -1;
    void SetText(std::string t) { text = std::move(t); }
    void SetMaxVisibleCharacters(int n) { visible = n; }
};

struct FakeSprite : engine::Component {
    engine::Color c = engine::Color::White();
    std::string sortingLayer;
    engine::Color color() const { return c; }
    void SetColor(engine::Color value) { c = value; }
    void SetSortingLayerName(std::string name) { sortingLayer = std::move(name); }
};

struct FakeCircle {
    engine::Vec2 center;
    float radius;
    // Returns the point itself when it lies inside or on the edge, and otherwise the nearest edge
    // point. For the unit circle (0.5, 0) comes back unchanged, while (2, 0) becomes (1, 0).
    engine::Vec2 ClosestPoint(engine::Vec2 p) const {
        engine::Vec2 d = p - center;
        return d.Length() <= radius ? p : center + d.Normalized() * radius;
    }
};

TEST(Helpers, TextConversions) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"EnergyGenerated", "energy_generated"}, Case{"ABC", "a_b_c"},
                          Case{"already_lower", "already_lower"}, Case{"", ""}})
        EXPECT_EQ(Helpers::CamelCaseToUnderscore(c.in), c.out) << c.in;
    EXPECT_EQ(Helpers::WrapInColorTag("5 Gems", "#FF00FF"), "<color=#FF00FF>5 Gems</color>");
    // Escaping works on UTF-8 bytes, so é turns into two escapes, and a space becomes %20 rather
    // than a plus sign.
    EXPECT_EQ(Helpers::EmailEscapeUrl("Hi there+you/é?a=1&b"),
              "Hi%20there%2Byou%2F%C3%A9%3Fa%3D1%26b");
    // The fixed 4 and the digit from 8 to b are the version and variant marks of a random UUID.
    EXPECT_TRUE(std::regex_match(
        Helpers::GenerateNewPlayerId(),
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_NE(Helpers::GenerateNewPlayerId(), Helpers::GenerateNewPlayerId());
    EXPECT_EQ(Helpers::AsString(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "a: 1 b: 2 ");
    EXPECT_EQ(Helpers::ToJson(std::map<std::string, std::string>{{"k", "v\""}}),
              "{\"k\":\"v\\\"\"}");
    EXPECT_EQ(Helpers::ToJson(std::map<std::string, double>{{"x", 0.5}}), "{\"x\":0.5}");
    EXPECT_EQ(Helpers::VisibleLength("<color=#fff>ab</color> c<>"), 6);  // "ab c<>": "<>" is no tag
    EXPECT_EQ(Helpers::VisibleLength("né"), 2);
}

TEST(Helpers, Dates) {
    EXPECT_EQ(Helpers::FormatTimestampISO(0), "1970-01-01");
    EXPECT_EQ(Helpers::FormatTimestampISO(1696011200.5), "2023-09-29");
    // One second before the epoch must round down to the previous day; cutting toward zero would
    // give 1970-01-01.
    EXPECT_EQ(Helpers::FormatTimestampISO(-1), "1969-12-31");
    // The time point counts milliseconds, so the half second survives.
    EXPECT_EQ(Helpers::TimestampToDateTime(1.5).time_since_epoch().count(), 1500);
}

TEST(Helpers, ListsAndWaves) {
    std::vector<int> list;
    list.reserve(4);
    // Fills up to the capacity, not the size, which is still 0 here. The expected list uses
    // capacity() because reserve may set aside more than the 4 asked for.
    Helpers::Initialize(list, 7);
    EXPECT_EQ(list, (std::vector<int>(list.capacity(), 7)));
    int array[3] = {1, 2, 3};
    Helpers::Initialize(std::span<int>(array), 0);
    EXPECT_EQ(array[2], 0);
    std::vector<int> items = {4, 5, 6};
    EXPECT_EQ(Helpers::LastItem(items), 6);
    for (int i = 0; i < 20; ++i) {
        int r = Helpers::RandomItem(items);
        EXPECT_TRUE(r >= 4 && r <= 6);
    }
    EXPECT_EQ(Helpers::CloneWithAlpha(engine::Color(1, 0, 0, 1), 0.25f),
              engine::Color(1, 0, 0, 0.25f));
    EXPECT_TRUE(Helpers::ContainsPoint(FakeCircle{{0, 0}, 1}, {0.5f, 0}));
    EXPECT_FALSE(Helpers::ContainsPoint(FakeCircle{{0, 0}, 1}, {2, 0}));
}

class HelpersInGame : public ::testing::Test {
protected:
    // Must stay declared before scene: members are initialised in declaration order, and scene is
    // taken from this game.
    testsupport::HeadlessGame hg;
    engine::Scene& scene = hg.Host().Engine().scene();
};

TEST_F(HelpersInGame, ResourceNamesFollowTheConfiguration) {
    game::ResourcesConfig gem;
    gem.ResourceType = game::ResourceType::Gem;
    gem.Name = "Gem";
    gem.NamePlural = "Gems";
    gem.TextColor = "#00FFFF";
    hg.Game().Config->ResourcesConfigDict[game::ResourceType::Gem] = gem;
    EXPECT_EQ(Helpers::ToHumanReadable(game::ResourceType::Gem, 1), "Gem");
    // Only a count of 1 takes the singular; zero is plural.
    EXPECT_EQ(Helpers::ToHumanReadable(game::ResourceType::Gem, 0), "Gems");
    EXPECT_EQ(Helpers::ToHumanReadableWithColor(game::ResourceType::Gem, 3),
              "<color=#00FFFF>Gems</color>");
    // This test configures no entry for AdView, and its plain enum name comes back, without a
    // plural form.
    EXPECT_EQ(Helpers::ToHumanReadable(game::ResourceType::AdView, 2), "AdView");
}

TEST_F(HelpersInGame, BoolWaveBlinksOnTheGameClock) {
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        hg.Frames(1);
        seen.push_back(Helpers::BoolWave(2));  // 2 Hz: 15 frames off, 15 on
    }
    double t = engine::Time::timeAsDouble();
    EXPECT_EQ(Helpers::BoolWave(2), t * 2 - std::floor(t * 2) >= 0.5);
    // At 60 frames a second a 2 Hz wave has a period of 30 frames, so 60 frames hold two full
    // periods with 15 true frames in each.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 30);
}

TEST_F(HelpersInGame, ChildrenLayersAndSortingLayers) {
    engine::GameObject& parent = scene.CreateObject("parent");
    engine::GameObject& child = scene.CreateObject("child", &parent.transform());
    engine::GameObject& grandchild = scene.CreateObject("grandchild", &child.transform());
    Helpers::SetLayerRecursively(parent, game::GameLayer::ObjectsForming);
    // The grandchild sits two levels down, so this fails if only direct children are changed.
    EXPECT_EQ(grandchild.layer, 3);
    EXPECT_EQ(parent.layer, 3);

    FakeSprite& sprite = child.AddComponent<FakeSprite>();
    Helpers::SetSpriteSortingLayer(sprite, game::SpriteSortingLayer::ObjectSpritesForming);
    EXPECT_EQ(sprite.sortingLayer, "ObjectSpritesForming");
    Helpers::SetAlpha(sprite, 0.5f);
    EXPECT_EQ(sprite.c.a, 0.5f);

    // Taken before the clearing so that it can tell when the object is really destroyed. Children
    // are switched off at once but go away only with the next frame, after which the child
    // reference must not be used.
    engine::Ref<engine::GameObject> gone(&child);
    Helpers::ClearChildren(parent.transform());
    EXPECT_FALSE(child.activeSelf());
    hg.Frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(HelpersInGame, DialogsPopInAndSpritesFade) {
    engine::GameObject& dialog = scene.CreateObject("dialog");
    FakeSprite& a = scene.CreateObject("a", &dialog.transform()).AddComponent<FakeSprite>();
    FakeSprite& b = scene.CreateObject("b", &dialog.transform()).AddComponent<FakeSprite>();
    engine::Tween show = Helpers::DODialogShow(dialog.transform());
    EXPECT_EQ(dialog.transform().localScale().x, 0.8f);
    Helpers::FadeSpriteRenderers<FakeSprite>(dialog.transform(), 0, 0.5f);
    // On scaled time the 0.2 s below would advance the tweens by a mere 0.01 s, and neither the
    // overshoot nor the finished fade would be reached.
    engine::Time::SetTimeScale(0.05f);  // a zoom does not slow the screens
    hg.Seconds(0.2);
    EXPECT_GT(dialog.transform().localScale().x, 1.0f);  // OutBack overshoots on the way
    // Brings the total to 0.55 s, just past the 0.5 s fade.
    hg.Seconds(0.35);
    // The scale is static state, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1);
    EXPECT_FALSE(show.IsActive());
    EXPECT_EQ(a.c.a, 0);
    EXPECT_EQ(b.c.a, 0);
}

TEST_F(HelpersInGame, TypewriterShowsOneMoreLetterAtATimeWithItsSound) {
    FakeText& text = scene.CreateObject("text").AddComponent<FakeText>();
    hg.Audio().Clear();
    engine::Tween t = Helpers::DOText(text, "<b>Hi</b> you", 0.1f, "typewriter");
    EXPECT_EQ(text.text, "<b>Hi</b> you");
    EXPECT_EQ(text.visible, 0);
    std::vector<int> counts;
    for (int i = 0; i < 40; ++i) {
        hg.Frames(1);
        // Records changes only, so a skipped letter or a step backwards would show up in the list.
        if (counts.empty() || counts.back() != text.visible) counts.push_back(text.visible);
    }
    // Tags are not counted, but the space is: "Hi you" has 6 letters, each with its own sound. At
    // 0.1 s apiece they take about 36 of the 40 frames. The first one already shows after one
    // frame, so the list starts at 1.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(hg.Audio().Count("typewriter"), 6);
    EXPECT_FALSE(t.IsActive());

    Helpers::DOText(text, "Now", 0, "typewriter");  // no time per letter: all at once
    EXPECT_EQ(text.visible, 3);
}

TEST_F(HelpersInGame, PooledObjectsAreReused) {
    int built = 0;
    game::ObjectTemplate popup{
        "popup", [&](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            // Counts real constructions, which shows at the end that the second request did not
            // build anything.
            ++built;
            engine::GameObject& o = s.CreateObject("Popup", parent);
            o.transform().SetLocalScale(2);
            return o;
        }};
    engine::GameObject& root = scene.CreateObject("root");
    engine::GameObject& first = Helpers::InstantiatePooledObject(popup, &root.transform());
    EXPECT_EQ(first.transform().parent(), &root.transform());
    // Spoils the built scale of 2 so that the check after reuse can tell a restored object from
    // one handed back as it was left.
    first.transform().SetLocalScale(5);
    game::ObjectPool::Instance->Recycle(first);
    EXPECT_FALSE(first.activeSelf());
    // The pool files objects under the template's name "popup", not under the object's own name
    // "Popup".
    EXPECT_EQ(game::ObjectPool::Instance->Waiting("popup"), 1);
    engine::GameObject& second = Helpers::InstantiatePooledObject(popup, &root.transform());
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.activeSelf());
    EXPECT_EQ(second.transform().localScale().x, 2);  // as built, not as left
    EXPECT_EQ(built, 1);
}

}  // namespace
