/*
 * Copies the UI element's rect size to its box collider once, at Start; without a collider or a
 * RectTransform nothing changes.
 */
#include "game/ui/ui_box_collider_fitter.h"

#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"

namespace game {

void UIBoxColliderFitter::Start() {
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (box == nullptr || rect == nullptr) return;
    const engine::Rect r = rect->rect();
    box->SetSize({r.width, r.height});
}

}  // namespace game
