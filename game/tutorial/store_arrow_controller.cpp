/*
 * Picks the cards that the two edge arrows point at and scrolls the list to one of them on a tap.
 * RefreshArrows compares the world x of each card worth pointing at with the viewport edges, and
 * keeps its choice in LeftListItem and RightListItem. ColdBoot ties it to three game events, and
 * Update repeats it while a card is chosen. The taps read the same two pointers, after checking
 * that the card is still listed.
 */
#include "game/tutorial/store_arrow_controller.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/event_manager.h"
#include "game/core/game.h"
#include "game/store/object_store_list_item.h"
#include "game/store/object_store_manager.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/ui/ui_manager.h"

namespace game {

void StoreArrowController::ColdBoot() {
    // The flag keeps a second ColdBoot from subscribing twice, and tells OnDestroy whether there
    // is anything to undo.
    if (game != nullptr && game->EventManager != nullptr && !subscribed_) {
        EventManager& events = *game->EventManager;
        events.onAfterObjectPromoted.Subscribe(this, &StoreArrowController::RefreshArrows);
        events.onEnergyChanged.Subscribe(this, &StoreArrowController::RefreshArrows);
        events.onPlayerPrestiged.Subscribe(this, &StoreArrowController::RefreshArrows);
        subscribed_ = true;
    }
    RefreshArrows();
}

void StoreArrowController::OnDestroy() {
    if (!subscribed_ || game == nullptr || game->EventManager == nullptr) return;
    EventManager& events = *game->EventManager;
    events.onAfterObjectPromoted.Unsubscribe(this, &StoreArrowController::RefreshArrows);
    events.onEnergyChanged.Unsubscribe(this, &StoreArrowController::RefreshArrows);
    events.onPlayerPrestiged.Unsubscribe(this, &StoreArrowController::RefreshArrows);
    subscribed_ = false;
}

float StoreArrowController::ViewportToWorldX(float viewportX) const {
    // No UI camera: the canvas's own view, which the screens are drawn in.
    const engine::Camera* camera =
        game != nullptr && game->UIManager != nullptr ? game->UIManager->UICamera : nullptr;
    const platform::IntRect& viewport = engine::Screen::Viewport();
    // Maps the fraction to pixels: with a viewport at x 100 and 800 wide, 0.1 gives 180. The y is
    // just the middle, as only x is returned.
    const engine::Vec2 pixels{viewport.x + viewportX * viewport.w, viewport.y + viewport.h * 0.5f};
    return engine::Camera::ViewOf(camera).FromScreen(pixels).x;
}

void StoreArrowController::RefreshArrows() {
    // Cleared before the early return, so no earlier choice remains when there is no store to look
    // through.
    LeftListItem = nullptr;
    RightListItem = nullptr;
    if (game == nullptr || game->ObjectStoreManager == nullptr) return;
    // The edges become world x because the cards' positions are compared in world space.
    const float vl = ViewportToWorldX(ViewportLeft.x);
    const float vr = ViewportToWorldX(ViewportRight.x);
    const float sl = ViewportToWorldX(ScrollAreaLeft.x);
    const float sr = ViewportToWorldX(ScrollAreaRight.x);

    for (ObjectStoreListItem* item : game->ObjectStoreManager->StoreListItems) {
        if (item == nullptr || !item->ShouldBePointedAtByArrow()) continue;
        const float x = item->transform().position().x;
        // Only the first card earns the left arrow; the right one ends on the
        // last card past the edge.
        if (x < vl && item->IsFirstInList())
            LeftListItem = item;
        else if (x > vr)
            RightListItem = item;
    }

    ShowOrHide(LeftArrow, LeftListItem != nullptr);
    ShowOrHide(RightArrow, RightListItem != nullptr);

    auto place = [](engine::Transform* anchor, float x) {
        if (anchor != nullptr) anchor->SetPosition({x, anchor->position().y});
    };
    // The arrow follows its card but stops at the scroll area's edge: with sl at -5, a card at -9
    // puts it at -5 and one at -4.5 puts it at -4.5. The right side mirrors this with min.
    if (LeftListItem != nullptr)
        place(LeftArrowAnchor, std::max(sl, LeftListItem->transform().position().x));
    if (RightListItem != nullptr)
        place(RightArrowAnchor, std::min(sr, RightListItem->transform().position().x));
}

// Show is called only on an arrow that is switched off, because Update comes through here every
// frame and Show would set up its target and animations again each time.
void StoreArrowController::ShowOrHide(TutorialArrow* arrow, bool show) {
    if (arrow == nullptr) return;
    if (!show)
        arrow->Hide();
    else if (!arrow->gameObject().activeSelf())
        arrow->Show();
}

void StoreArrowController::Update() {
    // With no card chosen this does no work; the next choice then comes from an event or from the
    // object being enabled.
    if (LeftListItem != nullptr || RightListItem != nullptr) RefreshArrows();
}

// Compares addresses without reading the card, so it can be asked about a pointer whose card has
// left the list.
bool StoreArrowController::IsLiveItem(const ObjectStoreListItem* item) const {
    if (item == nullptr || game == nullptr || game->ObjectStoreManager == nullptr) return false;
    const auto& items = game->ObjectStoreManager->StoreListItems;
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A tap can come after the list was rebuilt: only a card still in it is scrolled to.
void StoreArrowController::OnLeftArrowClicked() {
    if (IsLiveItem(LeftListItem)) ScrollToStoreItem(LeftListItem);
}

void StoreArrowController::OnRightArrowClicked() {
    if (IsLiveItem(RightListItem)) ScrollToStoreItem(RightListItem);
}

void StoreArrowController::ScrollToStoreItem(ObjectStoreListItem* item) {
    if (item == nullptr || StoreScroll == nullptr) return;
    engine::ui::ScrollRect* scroll = StoreScroll;
    // An earlier scroll tween and the list's own leftover movement would both go on changing the
    // position, so they are stopped before the new tween starts.
    engine::Tweens::Kill(*scroll);
    scroll->StopMovement();
    engine::Tweens::To<engine::Vec2>(
        *scroll, [scroll] { return scroll->normalizedPosition(); },
        [scroll](engine::Vec2 p) { scroll->SetNormalizedPosition(p); },
        engine::Vec2{item->ScrollNormalizedX(), 0}, scrollTime)
        .SetEase(engine::Ease::InOutCubic);
}

void StoreArrowController::SetArrowsAllowed(bool allowed) {
    gameObject().SetActive(allowed);
}

void StoreArrowController::OnEnable() {
    // Cards changed while the arrows were away: they are placed afresh.
    if (subscribed_) RefreshArrows();
}

}  // namespace game
