#pragma once

#include "engine/math.h"

namespace engine {
class Transform;
}

namespace game {

class ObjectStoreListItem;

/// The store card: a rounded card with the kind's picture (a button that
/// opens the info dialog), its name, a count badge, a multi-buy badge, the
/// lock and gem bonus of a locked kind, and the main button with the
/// Energy symbol and the price. The item sits on the card's slot in the
/// row ("StoreSlot<id>"); the card inside it ("StoreItem<id>") moves on its
/// own when promoted, and its buttons are named for scripts
/// (`StoreItem0/PurchaseButton`, `StoreItem0/IconButton`).
struct ObjectStoreListItemTemplate {
    static constexpr engine::Vec2 kSize{250, 350};

    /// Builds one card under `parent` and returns its item.
    static ObjectStoreListItem& Create(engine::Transform& parent);
};

}  // namespace game
