#pragma once

#include "engine/object.h"
#include "game/obstacles/zone_object_list.h"

namespace game {

/// A trigger area that takes one unit off the speed factor of the objects
/// inside, so that nothing but a speed pad keeps them moving and they may
/// come to rest.
class DeadZone : public engine::Component {
public:
    /// Objects inside any dead zone.
    static ZoneObjectList& objectList();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
