#include "game/scene/tutorial_arrow_scene.h"

#include <string>

#include "engine/object.h"
#include "engine/ui/ui_builder.h"
#include "game/art/arrow_sprites.h"
#include "game/tutorial/tutorial_arrow.h"

namespace game {

TutorialArrow& BuildTutorialArrow(engine::Transform& parent, std::string_view name) {
    engine::ui::UIBuilder ui(parent.gameObject().scene());
    const engine::Vec2 size{kTutorialArrowWidth, kTutorialArrowHeight};
    engine::ui::RectTransform& root = ui.CreateRect(std::string(name), parent, {}, size);
    TutorialArrow& arrow = root.gameObject().AddComponent<TutorialArrow>();

    engine::ui::RectTransform& bouncing =
        ui.CreateRect("ArrowRoot", root, {0, kTutorialArrowRise}, size);
    arrow.ArrowRoot = &bouncing;
    // Lifted by half its height so that the tip, not the middle, is on the root.
    engine::ui::Image& picture = ui.CreateImage("ArrowImage", bouncing, &TutorialArrowSprite(),
                                                engine::Color::White(), {0, size.y / 2}, size);
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    root.gameObject().SetActive(false);
    return arrow;
}

}  // namespace game
