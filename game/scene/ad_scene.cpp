/*
 * Builds the simulated video and banner advert agents and connects them to the advert manager and
 * the UI manager. The agents live under the advert manager's object, while what they display sits
 * on a separate canvas under the given UI parent. The video screen is built at once, but the
 * banner is handed over as a template that makes a strip when called. The UI manager gets
 * callbacks that look up the current banner agent on each call, so it needs no pointer to an
 * agent. Without an advert manager nothing is built.
 */
#include "game/scene/ad_scene.h"

#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/ads/ad_manager.h"
#include "game/ads/simulated_banner_ad_agent.h"
#include "game/ads/simulated_video_ad.h"
#include "game/ads/simulated_video_ad_agent.h"
#include "game/core/game.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/sorting_layer_table.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

const Color kNight = Color::FromBytes(10, 12, 36);
const Color kGold = Color::FromBytes(255, 214, 102);

engine::ui::Text& Label(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                        const std::string& text, float size, Color color, Vec2 at, Vec2 box,
                        bool bold = false) {
    engine::ui::Text& t =
        ui.CreateText(name, parent, text, size, color, TextAnchor::MiddleCenter, at, box);
    // Text takes no touches, so a tap on a label reaches the button beneath it.
    t.raycastTarget = false;
    if (bold) t.fontStyle = platform::FontStyle::Bold;
    return t;
}

engine::ui::Image& Picture(engine::ui::UIBuilder& ui, engine::Transform& parent, const char* name,
                           const char* sprite, Color color, Vec2 at, Vec2 size) {
    engine::ui::Image& image = ui.CreateImage(name, parent, SceneSprite(sprite), color, at, size);
    // Pictures let touches through as well; on the banner this keeps the whole area tappable,
    // including the orb and the "PLAY" shape.
    image.raycastTarget = false;
    return image;
}

SimulatedVideoAd& BuildVideo(engine::ui::UIBuilder& ui, RectTransform& root, Game& game) {
    // An opaque screen: a video covers the game, and takes every touch.
    RectTransform& rect = ui.CreateStretched("SimulatedVideoAd", root);
    auto& background = rect.gameObject().AddComponent<engine::ui::Image>();
    background.color = kNight;
    SimulatedVideoAd& video = rect.gameObject().AddComponent<SimulatedVideoAd>();
    video.game = &game;
    video.DoBackgroundFadeEffect = false;

    RectTransform& panel = ui.CreateStretched("Panel", rect);
    Picture(ui, panel, "Glow", "ui-glow", Color::FromBytes(90, 70, 200, 160), {0, 120},
            {1100, 1100});
    Picture(ui, panel, "Ring", "ui-ring", Color::FromBytes(140, 160, 255, 120), {0, 120},
            {760, 760});
    // The video keeps the rectangles of the three orbs, not their images. The small ones start 340
    // to either side of the centre, and the merged one sits between them at the same height.
    video.LeftOrb = &RectOf(Picture(ui, panel, "LeftOrb", "obj-planet",
                                    Color::FromBytes(120, 185, 255), {-340, 120}, {220, 220}));
    video.RightOrb = &RectOf(Picture(ui, panel, "RightOrb", "obj-planet",
                                     Color::FromBytes(150, 230, 190), {340, 120}, {220, 220}));
    video.MergedOrb = &RectOf(Picture(ui, panel, "MergedOrb", "obj-gas-giant",
                                      Color::FromBytes(255, 205, 140), {0, 120}, {360, 360}));

    // The label's text is a starting value; the video holds the pointer and can replace it. The
    // same goes for the countdown and the headline below.
    video.PlacementText = &Label(ui, panel, "AdTag", "Advert", 34, Color::FromBytes(190, 195, 230),
                                 {-250, 880}, {520, 60});
    video.PlacementText->alignment = TextAnchor::MiddleLeft;
    video.CountdownText =
        &Label(ui, panel, "Countdown", "Reward in 5", 40, kGold, {0, 760}, {700, 70}, true);
    Label(ui, panel, "Brand", "MERGEVERSE", 110, Color::White(), {0, 560}, {1000, 140}, true);
    video.HeadlineText = &Label(ui, panel, "Headline", "Merge the whole universe", 52,
                                Color::FromBytes(200, 210, 255), {0, -320}, {1000, 80});
    Label(ui, panel, "Tagline", "From quarks to galaxy clusters, one merge at a time.", 38,
          Color::FromBytes(160, 170, 220), {0, -410}, {1000, 70});
    // The advert's picture of a button: it does nothing, as in a video.
    engine::ui::Image& play =
        Picture(ui, panel, "PlayNow", "ui-button", kGold, {0, -600}, {520, 140});
    Label(ui, play.transform(), "Label", "Play free", 56, kNight, {}, {520, 140}, true);

    // Unlike the drawn button above, this is a real one. No listener is added here; the video
    // receives the object and has to handle the click itself.
    engine::ui::Button& close =
        ui.CreateButton("AdCloseButton", panel, "X", SceneSprite("ui-circle"),
                        Color::FromBytes(235, 235, 245), {440, 840}, {110, 110}, 56);
    video.AdCloseButton = &close.gameObject();
    return video;
}

engine::GameObject& BuildBanner(engine::Scene& scene, engine::Transform& parent, Vec2 size,
                                SimulatedBannerAdAgent& agent) {
    engine::ui::UIBuilder ui(scene);
    // A black strip across the top as high as the banner, the banner in its middle.
    RectTransform& strip = ui.CreateRect("SimulatedBannerAd", parent, {}, {});
    // Anchors at both top corners with a width delta of 0 make the strip span its parent, and the
    // pivot on the top edge lets it hang down by exactly the banner's height.
    strip.SetAnchors({0, 1}, {1, 1});
    strip.SetPivot({0.5f, 1});
    strip.SetSizeDelta({0, size.y});
    strip.SetAnchoredPosition({0, 0});
    auto& black = strip.gameObject().AddComponent<engine::ui::Image>();
    black.color = Color::Black();

    // The banner's centre lies half its height below the strip's top, so a banner 100 high sits at
    // -50 and fills the strip from top to bottom.
    engine::ui::Button& banner =
        ui.CreateButton("BannerAdButton", strip, "", SceneSprite("ui-panel"),
                        Color::FromBytes(36, 30, 92), {0, -size.y / 2}, size, 30);
    RectTransform& b = RectOf(banner);
    b.SetAnchors({0.5f, 1}, {0.5f, 1});
    // The agent is captured by reference and must therefore outlive the banner.
    banner.onClick.AddListener([&agent] { agent.OnBannerTapped(); });
    // Most sizes below are fractions of the banner's height, so the layout scales with it.
    const float h = size.y;
    // On a 600 by 100 banner the orb is 80 wide and centred at -240, so it starts 20 from the left
    // edge.
    Picture(ui, b, "Orb", "obj-gas-giant", Color::FromBytes(255, 205, 140),
            {-size.x / 2 + h * 0.6f, 0}, {h * 0.8f, h * 0.8f});
    Label(ui, b, "Title", "MERGEVERSE", h * 0.34f, Color::White(), {-size.x * 0.05f, h * 0.16f},
          {size.x * 0.6f, h * 0.4f}, true);
    Label(ui, b, "Line", "Merge atoms into galaxies", h * 0.22f, Color::FromBytes(190, 200, 255),
          {-size.x * 0.05f, -h * 0.2f}, {size.x * 0.6f, h * 0.3f});
    // Measured from the right edge: on a 600 by 100 banner the shape is 170 wide and centred at
    // 190, which leaves 25 to the edge.
    engine::ui::Image& cta = Picture(ui, b, "Install", "ui-button", kGold,
                                     {size.x / 2 - h * 1.1f, 0}, {h * 1.7f, h * 0.56f});
    Label(ui, cta.transform(), "Label", "PLAY", h * 0.24f, kNight, {}, {h * 1.7f, h * 0.56f}, true);
    // The tag's offset and box are fixed, so it keeps its distance from the top left corner while
    // its font still follows the height.
    Label(ui, b, "AdTag", "Ad", h * 0.16f, Color::FromBytes(255, 255, 255, 150),
          {-size.x / 2 + 22, h / 2 - 14}, {40, 24});
    return strip.gameObject();
}

}  // namespace

void AdScene::Build(engine::Scene& scene, engine::Transform& uiParent, Game& game,
                    InAppReviewManager* storePage) {
    AdManager* ads = game.AdManager;
    if (ads == nullptr) return;
    engine::ui::UIBuilder ui(scene);
    engine::GameObject& canvasObject = scene.CreateObjectWith<RectTransform>("AdCanvas", &uiParent);
    auto& root = canvasObject.transformAs<RectTransform>();
    // Gives the canvas root the reference size, which the stretched video and banner roots then
    // fill.
    root.SetSizeDelta(engine::Screen::ReferenceSize());
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingLayerName(SortingLayerTable::UI);
    canvas.sortingOrder = 200;  // over the HUD, the dialogs and the notices

    // Placing the agents under the manager's object ties them to it rather than to the canvas that
    // shows their adverts.
    engine::Transform& agents = ads->transform();
    auto& video =
        scene.CreateObject("SimulatedVideoAdAgent", &agents).AddComponent<SimulatedVideoAdAgent>();
    video.game = &game;
    video.Video = &BuildVideo(ui, root, game);
    ads->SimulatedVideoAdAgent = &video;

    auto& banner = scene.CreateObject("SimulatedBannerAdAgent", &agents)
                       .AddComponent<SimulatedBannerAdAgent>();
    banner.game = &game;
    banner.FakeAdRoot = &ui.CreateStretched("BannerAdRoot", root);
    banner.StorePage = storePage;
    // The template captures the scene by reference and may be called long after Build returns, so
    // the scene has to outlive the agent.
    banner.BannerTemplate = [&scene](engine::Transform& parent, Vec2 size,
                                     SimulatedBannerAdAgent& agent) -> engine::GameObject& {
        return BuildBanner(scene, parent, size, agent);
    };
    ads->SimulatedBannerAdAgent = &banner;

    // The agents work without a UI manager; just these three callbacks are left out.
    if (UIManager* manager = game.UIManager) {
        // The agent is fetched on every call instead of being captured, so a change of agent takes
        // effect at once. With no agent the answer is false.
        manager->ShouldShowBanner = [ads] {
            BannerAdAgentBase* agent = ads->BannerAgent();
            return agent != nullptr && agent->ShouldShowBanner();
        };
        manager->BannerCanvasHeight = [] {
            return BannerAdAgentBase::GetBannerCanvasDimensions().y;
        };
        // A request to show or hide is dropped silently when there is no banner agent.
        manager->ShowBanner = [ads](bool show) {
            if (BannerAdAgentBase* agent = ads->BannerAgent()) agent->ShowBanner(show);
        };
    }
}

}  // namespace game
