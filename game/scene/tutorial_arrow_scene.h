#pragma once
// The tutorial's pointing arrow as a piece of the screen.

#include <string_view>

namespace engine {
class Transform;
}
namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace game {

class Game;
class StoreArrowController;
class TutorialArrow;

/// Layout of the arrow, canvas units: the picture's size and how far above
/// its root the animated child is laid out (the bounce runs between there and the root).
inline constexpr float kTutorialArrowWidth = 120;
inline constexpr float kTutorialArrowHeight = 150;
inline constexpr float kTutorialArrowRise = 40;

/// Builds an inactive arrow named `name` under `parent`: its `ArrowRoot`
/// child carries the picture, whose tip sits on the root at rest, pointing
/// down (rotate the arrow's object to point elsewhere). The picture takes no
/// taps; a caller that wants a button adds one.
TutorialArrow& BuildTutorialArrow(engine::Transform& parent, std::string_view name);

/// Over the object store's pane (built last, so drawn over its list): the
/// controller with its two anchors at the pane's middle height and on each an
/// arrow pointing out of the screen, "StoreArrowLeft" and "StoreArrowRight",
/// each a button that scrolls the list to its card.
StoreArrowController& BuildStoreArrows(engine::ui::RectTransform& pane,
                                       engine::ui::ScrollRect& scroll, Game& game);

}  // namespace game
