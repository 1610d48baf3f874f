#pragma once
// Recycled instances of templates (effects, popups, floating texts), so that
// frequent short-lived objects are not built and destroyed every time. One
// pool per scene; instances waiting for reuse are inactive children of it.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object.h"

namespace engine {
class Scene;
}

namespace game {

/// A template: a name and the factory that builds one instance under a parent.
struct ObjectTemplate {
    std::string name;
    std::function<engine::GameObject&(engine::Scene& scene, engine::Transform* parent)> build;
};

class ObjectPool : public engine::Component {
public:
    /// The scene's pool; set when it wakes, cleared when it is destroyed.
    static ObjectPool* Instance;

    void Awake() override;
    void OnDestroy() override;

    /// A waiting instance of `objectTemplate`, or a new one, active and
    /// parented to `parent` (local position, rotation and scale as built).
    engine::GameObject& Take(const ObjectTemplate& objectTemplate, engine::Transform* parent);
    /// Deactivates `instance` and keeps it for the next Take of its template.
    /// An object that did not come from a pool is destroyed instead.
    void Recycle(engine::GameObject& instance);
    /// Instances waiting for `templateName`.
    int Waiting(const std::string& templateName) const;

private:
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> waiting_;
};

}  // namespace game
