#pragma once
// A scene owns every game object and runs their hooks in creation order.
// Destruction is deferred: Destroy marks, FlushDestroyed (end of frame) removes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an active object under `parent` (a root when null).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// The same with a transform of a derived kind (for example a UI rect).
    template <class TransformT>
    GameObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        auto object = std::make_unique<GameObject>(*this, std::move(name), nullptr);
        object->transform_ = std::make_unique<TransformT>(*object);
        return Adopt(std::move(object), parent);
    }

    /// While loading, components are attached without Awake; FinishLoading
    /// then wakes and enables them all in creation order, as a loaded scene file
    /// would. After that, new components wake as soon as they are added.
    bool IsLoaded() const { return loaded_; }
    void FinishLoading();

    /// Marks the object and its descendants for removal at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Removes everything marked; runs OnDisable and OnDestroy first.
    void FlushDestroyed();
    /// Destroys every object at once (engine shut-down, test tear-down).
    void Clear();

    /// Root object by name, or a path "Root/Child/Grandchild".
    GameObject* Find(const std::string& path) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects_.size(); }

    // The hooks, in the frame loop's order.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();
    /// Calls `fn` on every live component in creation order.
    void ForEachComponent(const std::function<void(Component&)>& fn);

    RoutineScheduler& Routines() { return routines_; }

private:
    friend class GameObject;
    friend class Component;
    GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void Register(Component& component);
    void Wake(Component& component);
    void EnableHook(Component& component);
    void DisableHook(Component& component);
    template <class F>
    // Calls `fn` for every live component, skipping those whose noHook_ has `skipWhen`.
    void ForLive(F&& fn, uint8_t skipWhen = 0);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // Components that have not started yet, in creation order.
    std::vector<Component*> unstarted_;
    RoutineScheduler routines_;
    bool loaded_ = false;
    bool pendingDestroy_ = false;
};

}  // namespace engine
