/*
 * Combines group settings along the hierarchy. StateAt collects the chain up to the root, then
 * applies it from the root down, since a group that ignores its parents must discard only what
 * came before it.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

namespace engine::ui {

CanvasGroup::State CanvasGroup::Apply(State state, const GameObject& object) {
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (g == nullptr || !g->enabled()) continue;
        // With 0.5 accumulated above, a group of alpha 0.8 gives 0.4, or 0.8 when it ignores its
        // parents.
        if (g->ignoreParentGroups) state = State{};
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

CanvasGroup::State CanvasGroup::StateAt(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
        chain.push_back(&t->gameObject());
    State state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Apply(state, **it);
    return state;
}

}  // namespace engine::ui
