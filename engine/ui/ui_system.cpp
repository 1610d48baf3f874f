#include "engine/ui/ui_system.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"

namespace engine::ui {

UISystem::UISystem(Scene& scene, platform::Backend& backend)
    : scene_(scene), backend_(backend), events_(scene) {
    Screen::Update(backend_.GetWindowSize());
    // Each engine starts at the text's own size; the game sets the player's.
    Text::SetUiTextScale(1);
    current_ = this;
}

UISystem::~UISystem() {
    if (current_ == this) current_ = nullptr;
}

void UISystem::OnPlatformEvent(const platform::PlatformEvent& e) {
    using T = platform::PlatformEvent::Type;
    switch (e.type) {
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
            // The pointer is in window pixels of the window as it is now.
            Screen::Update(backend_.GetWindowSize());
            if (e.type == T::PointerDown)
                events_.PointerDown({e.x, e.y});
            else if (e.type == T::PointerMove)
                events_.PointerMove({e.x, e.y});
            else
                events_.PointerUp({e.x, e.y});
            break;
        case T::Wheel:
            events_.Scroll(events_.pointer().screenPosition, {e.x, e.y});
            break;
        case T::Resized:
            Screen::Update(backend_.GetWindowSize());
            break;
        case T::TextInput:
        case T::KeyDown:
            if (GameObject* selected = events_.currentSelectedGameObject()) {
                if (auto* field = selected->GetComponent<InputField>()) {
                    if (e.type == T::TextInput)
                        field->ProcessText(e.text);
                    else
                        field->ProcessKey(e.key);
                }
            }
            break;
        default:
            break;
    }
}

void UISystem::LateTick() {
    UpdateLayout();
}

void UISystem::UpdateLayout() {
    // Layout settings are plain fields: ask them what changed since the last pass.
    RectTransform::CollectLayoutSettingChanges(scene_);
    Canvas::CollectSorted(scene_, canvases_);
    for (Canvas* canvas : canvases_) {
        RectTransform* rt = canvas->rectTransform();
        if (rt == nullptr) continue;
        if (canvas->isRootCanvas() && rt->parentRect() == nullptr) {
            // A root canvas is the whole reference screen.
            const Vec2 size = Screen::ReferenceSize();
            if (rt->sizeDelta() != size || rt->anchorMin() != rt->anchorMax()) {
                rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rt->SetSizeDelta(size);
            }
        }
        rt->ApplyChanged();
        LayoutRebuilder::Rebuild(*rt);
    }
}

}  // namespace engine::ui
