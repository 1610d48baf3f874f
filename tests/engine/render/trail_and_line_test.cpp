#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/render_harness.h"

namespace {

using engine::Vec2;

// Moves its object along +x at a fixed speed (units per second of game time).
struct Mover : engine::Component {
    float speed = 600;
    void Update() override {
        transform().SetPosition(transform().position() +
                                Vec2{speed * engine::Time::deltaTime(), 0});
    }
};

// The triangle list of the last frame drawn without a texture.
struct Mesh {
    std::vector<platform::Vertex> vertices;
};
Mesh LastMesh(const testsupport::RenderHarness& h) {
    Mesh m;
    for (const auto& d : h.Device().Draws())
        if (d.kind == platform::RecordedDraw::Kind::Triangles &&
            d.texture == platform::kNoTexture) {
            m.vertices.assign(h.Device().Vertices().begin() + d.firstVertex,
                              h.Device().Vertices().begin() + d.firstVertex + d.vertexCount);
        }
    return m;
}

TEST(TrailRenderer, DropsPointsAsItMovesAndLetsThemExpire) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& o = h.Scene().CreateObject("comet");
    o.transform().SetPosition({-400, 0});
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 4;
    o.AddComponent<Mover>();
    h.Frames(30);
    // 10 units a frame; a point every frame, each living 0.25 s = 15 frames.
    EXPECT_GE(trail.positionCount(), 14);
    EXPECT_LE(trail.positionCount(), 17);

    trail.emitting = false;
    h.Frames(20);
    EXPECT_EQ(trail.positionCount(), 0);  // no new points; the old ones faded out
    EXPECT_TRUE(LastMesh(h).vertices.empty());
}

// A white trail 0.4 s long, 100 wide at its head and 50 at its tail, fading
// out, on an object at (-300, 0).
engine::GameObject& Comet(testsupport::RenderHarness& h) {
    engine::GameObject& o = h.Scene().CreateObject("comet");
    o.transform().SetPosition({-300, 0});
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.time = 0.4f;
    trail.startWidth = 100;
    trail.endWidth = 50;
    trail.startColor = engine::Color(1, 1, 1, 1);
    trail.endColor = engine::Color(1, 1, 1, 0);
    return o;
}

TEST(TrailRenderer, NarrowsAndFadesFromTheHeadToTheTail) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& o = Comet(h);
    o.AddComponent<Mover>();
    h.Frames(40);
    Mesh m = LastMesh(h);
    ASSERT_GE(m.vertices.size(), 8u);
    // Along +x: the rightmost vertices are the head, full width and opaque;
    // the leftmost the oldest, narrower and nearly transparent.
    auto byX = m.vertices;
    std::sort(byX.begin(), byX.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto& head = byX.back();
    const auto& tail = byX.front();
    EXPECT_NEAR(std::fabs(head.y - 960), 50, 1.0);  // half of the start width
    EXPECT_GT(head.color.a, 240);
    EXPECT_LT(std::fabs(tail.y - 960), 40);
    EXPECT_LT(tail.color.a, 40);
}

// A zoom slows game time to a crawl while it moves the objects on real time:
// the points it drops are all nearly the same age, and the trail must still
// narrow and fade toward its tail instead of ending square at full width.
TEST(TrailRenderer, TapersWhileGameTimeCrawls) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& o = Comet(h);
    struct RealTimeMover : engine::Component {
        void Update() override {
            transform().SetPosition(transform().position() +
                                    Vec2{600 * engine::Time::unscaledDeltaTime(), 0});
        }
    };
    o.AddComponent<RealTimeMover>();
    engine::Time::SetTimeScale(0.05f);
    h.Frames(40);
    engine::Time::SetTimeScale(1);
    Mesh m = LastMesh(h);
    ASSERT_GE(m.vertices.size(), 8u);
    auto byX = m.vertices;
    std::sort(byX.begin(), byX.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    EXPECT_NEAR(std::fabs(byX.back().y - 960), 50, 1.0);
    EXPECT_GT(byX.back().color.a, 240);
    EXPECT_LT(std::fabs(byX.front().y - 960), 30);
    EXPECT_LT(byX.front().color.a, 20);
}

TEST(LineRenderer, ADoubledBackStripKeepsEverySegmentItsWidth) {
    // The merge indicator lines run A-O-B-O-C-O: sharp reversals must not
    // mitre into spikes.
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    auto& line = h.Scene().CreateObject("lines").AddComponent<engine::LineRenderer>();
    const Vec2 o{0, 0};
    line.SetPositions({{300, 0}, o, {0, 300}, o, {-200, -200}, o});
    line.startWidth = line.endWidth = 10;
    h.Frames(1);
    Mesh m = LastMesh(h);
    ASSERT_EQ(m.vertices.size(), 5u * 4u);
    for (const auto& v : m.vertices) {
        Vec2 p{v.x - 540, 960 - v.y};
        float distance = 1e9f;
        for (Vec2 end : {Vec2{300, 0}, Vec2{0, 300}, Vec2{-200, -200}}) {
            Vec2 d = end - o;
            float t = std::clamp(Vec2::Dot(p - o, d) / Vec2::Dot(d, d), 0.0f, 1.0f);
            distance = std::min(distance, Vec2::Distance(p, o + d * t));
        }
        EXPECT_LE(distance, 5.01f) << p.x << "," << p.y;
    }
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    testsupport::RenderHarness h;
    h.Scene().FinishLoading();
    engine::GameObject& o = h.Scene().CreateObject("graph");
    o.transform().SetPosition({100, 100});
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, 0}, {100, 0}});
    line.startWidth = line.endWidth = 2;
    h.Frames(1);
    Mesh m = LastMesh(h);
    ASSERT_EQ(m.vertices.size(), 4u);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : m.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(minX, 540 + 100, 0.01);
    EXPECT_NEAR(maxX, 540 + 200, 0.01);
}

}  // namespace
