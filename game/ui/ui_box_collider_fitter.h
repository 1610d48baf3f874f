#pragma once
// A UI element that the physics touch queries must find: its box collider
// takes the element's size.

#include "engine/object.h"

namespace game {

class UIBoxColliderFitter : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
