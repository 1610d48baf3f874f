#include "game/scene/tutorial_arrow_scene.h"

#include <string>

#include "engine/object.h"
#include "engine/ui/ui_builder.h"
#include "game/art/arrow_sprites.h"
#include "game/tutorial/store_arrow_controller.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/ui/ui_button.h"

namespace game {

TutorialArrow& BuildTutorialArrow(engine::Transform& parent, std::string_view name) {
    engine::ui::UIBuilder ui(parent.gameObject().scene());
    const engine::Vec2 size{kTutorialArrowWidth, kTutorialArrowHeight};
    // Each part hangs from the bottom middle of the one above, where the
    // tip is: the arrow's root is the point it shows, and its rectangle
    // covers the picture at rest (its middle, where a tap lands, stays on
    // the picture all through the bounce).
    auto hang = [](engine::ui::RectTransform& rect, engine::Vec2 at) {
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition(at);
    };
    engine::ui::RectTransform& root = ui.CreateRect(std::string(name), parent, {}, size);
    root.SetPivot({0.5f, 0});
    root.SetAnchoredPosition({});
    TutorialArrow& arrow = root.gameObject().AddComponent<TutorialArrow>();

    engine::ui::RectTransform& bouncing = ui.CreateRect("ArrowRoot", root, {}, size);
    hang(bouncing, {0, kTutorialArrowRise});
    arrow.ArrowRoot = &bouncing;
    engine::ui::Image& picture = ui.CreateImage("ArrowImage", bouncing, &TutorialArrowSprite(),
                                                engine::Color::White(), {}, size);
    hang(engine::ui::RectOf(picture), {});
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    root.gameObject().SetActive(false);
    return arrow;
}

StoreArrowController& BuildStoreArrows(engine::ui::RectTransform& pane,
                                       engine::ui::ScrollRect& scroll, Game& game) {
    engine::ui::UIBuilder ui(pane.gameObject().scene());
    engine::ui::RectTransform& root = ui.CreateStretched("StoreArrows", pane);
    StoreArrowController& controller = root.gameObject().AddComponent<StoreArrowController>();
    controller.game = &game;
    controller.StoreScroll = &scroll;

    auto side = [&](const char* anchorName, const char* arrowName, float degrees,
                    void (StoreArrowController::*onTap)()) {
        engine::ui::RectTransform& anchor = ui.CreateRect(anchorName, root, {}, {0, 0});
        TutorialArrow& arrow = BuildTutorialArrow(anchor, arrowName);
        arrow.transform().SetLocalRotation(degrees);
        // An invisible face over the arrow's rectangle takes the taps.
        auto& face = arrow.gameObject().AddComponent<engine::ui::Image>();
        face.color = engine::Color::White().WithAlpha(0);
        auto& button = arrow.gameObject().AddComponent<UIButton>();
        button.targetGraphic = &face;
        button.transition = engine::ui::Selectable::Transition::None;
        button.onClick.AddListener([&controller, onTap] { (controller.*onTap)(); });
        return std::pair{&anchor, &arrow};
    };
    // A turn of −90 degrees takes the downward arrow to the left, +90 to the right.
    auto [leftAnchor, left] = side("StoreArrowLeftAnchor", "StoreArrowLeft", -90,
                                   &StoreArrowController::OnLeftArrowClicked);
    auto [rightAnchor, right] = side("StoreArrowRightAnchor", "StoreArrowRight", 90,
                                     &StoreArrowController::OnRightArrowClicked);
    controller.LeftArrowAnchor = leftAnchor;
    controller.LeftArrow = left;
    controller.RightArrowAnchor = rightAnchor;
    controller.RightArrow = right;
    return controller;
}

}  // namespace game
