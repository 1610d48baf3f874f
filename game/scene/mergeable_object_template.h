#pragma once

namespace engine {
class Transform;
}

namespace game {

class MergeableObject;

/// The object template: a dynamic body without gravity, a solid and a
/// trigger circle of radius 0.5 (its diameter is the object's scale), a skin
/// child and a trail child. Its material and damping keep objects lively:
/// they bounce almost fully, barely rub, and a throw or a merge kick fades
/// back to the minimum speed within a few seconds.
struct MergeableObjectTemplate {
    static constexpr float kMergeTime = 1.0f;
    static constexpr float kBounciness = 0.9f;
    static constexpr float kFriction = 0.1f;
    static constexpr float kLinearDamping = 0.3f;
    static constexpr float kAngularDamping = 0.5f;
    static constexpr float kTriggerRadius = 0.5f;

    /// Builds one object under `parent` and returns its component.
    static MergeableObject& Create(engine::Transform& parent);
};

}  // namespace game
