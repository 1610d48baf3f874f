#pragma once

#include "engine/object.h"
#include "game/obstacles/zone_object_list.h"

namespace game {

class MergeableObject;

/// Base of the trigger areas that change how mergeable objects move. Every
/// area of a kind shares one list, so an object inside several counts once
/// and leaving any of them ends the effect; an area switched off or taken
/// away lets go of what is inside it (no exit arrives for a collider that
/// went away with its object).
class ObstacleZone : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

protected:
    /// The list every area of this kind shares.
    virtual ZoneObjectList& SharedList() const = 0;
    /// `object` came into an area of this kind from outside all of them.
    virtual void Apply(MergeableObject& object) = 0;
    /// `object` left an area of this kind: the effect ends.
    virtual void Release(MergeableObject& object) = 0;

private:
    void Leave(MergeableObject& object);

    /// The objects inside this area.
    ZoneObjectList inside;
};

}  // namespace game
