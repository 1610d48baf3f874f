#pragma once

#include "engine/object.h"
#include "game/obstacles/zone_object_list.h"

namespace game {

class MergeableObject;

/// A trigger area that takes one unit off the speed factor of the objects
/// inside, so that nothing but a speed pad keeps them moving and they may
/// come to rest.
class DeadZone : public engine::Component {
public:
    /// Objects inside any dead zone.
    static ZoneObjectList& objectList();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// A zone switched off or taken away lets go of what is inside it (no
    /// exit arrives for a collider that went away with its object).
    void OnDisable() override;

private:
    void Leave(MergeableObject& object);

    /// The objects inside this zone.
    ZoneObjectList inside;
};

}  // namespace game
