#pragma once
// Greets the player after every Regenesis: the new level, and either the
// gizmo that level unlocks or one reward from the level-up list.

#include <functional>
#include <string>

#include "game/core/resource_type.h"
#include "game/ui/base_dialog.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class GizmoCollectionListItem;

class LevelUpDialog : public BaseDialog {
public:
    // Set with the scene (any may be null).
    engine::ui::Text* HeadlineText = nullptr;
    engine::ui::Text* DescriptionText = nullptr;
    /// The unlocked gizmo's name, or the reward's.
    engine::ui::Text* ItemText = nullptr;
    engine::ui::Image* RewardImage = nullptr;
    engine::ui::Button* AcceptButton = nullptr;
    /// Where the unlocked gizmo's collection card goes, and how one is made.
    engine::Transform* GizmoCardRoot = nullptr;
    std::function<GizmoCollectionListItem&(engine::Transform& parent)> GizmoCardTemplate;

    /// The reward to grant on accept; Gem (0) stands for none (the level
    /// brought a gizmo, or it was granted).
    ResourceType PendingRewardType = ResourceType::Gem;

    void ColdBoot() override;
    void Show() override;
    /// Grants the pending reward once, saves, hides.
    void Accept();
};

}  // namespace game
