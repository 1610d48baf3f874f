#pragma once
// The object model: game objects with a transform, components with the
// engine's hooks, and weak handles (Ref) that read as none once their target
// has been destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class Scene;
class GameObject;
class Component;
class Transform;
struct Collision;
class Collider;
namespace ui {
class RectTransform;
}

/// What happened to a transform or to its object, told to the transform by
/// the object model. A transform that keeps state derived from its object
/// and its place in the tree (a UI rect lays out again only what changed)
/// listens through Transform::OnTransformEvent.
enum class TransformEvent {
    LocalPositionSet,   ///< SetLocalPosition was called (by anyone)
    ParentChanged,      ///< moved to another parent (or to none)
    ChildrenChanged,    ///< a child came, went or changed its place among its siblings
    ActiveChanged,      ///< the object's own active flag changed
    ComponentsChanged,  ///< a component was added or removed
    ComponentSwitched,  ///< a component was enabled, disabled or marked for destruction
    Destroying,         ///< the object was marked for destruction
};

/// Base of everything that can be destroyed: carries the life token that weak
/// handles watch.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// True from the call to Destroy until the object is removed at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<char>& LifeToken() const { return life_; }

protected:
    friend class Scene;
    bool destroying_ = false;

private:
    std::shared_ptr<char> life_;
};

/// A weak handle: `Get()` is the target while it exists, nullptr after it was destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) token_ = target->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

/// Position, z rotation (degrees, counter-clockwise) and scale relative to the
/// parent. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) {
        localPosition_ = p;
        OnTransformEvent(TransformEvent::LocalPositionSet);
        MarkChanged();
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        MarkChanged();
    }
    /// Both at once, marking the branch changed once (the physics sync).
    void SetLocalPose(Vec2 p, float degrees) {
        localPosition_ = p;
        localRotation_ = degrees;
        OnTransformEvent(TransformEvent::LocalPositionSet);
        MarkChanged();
    }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) {
        localScale_ = s;
        MarkChanged();
    }
    void SetLocalScale(float s) { SetLocalScale({s, s}); }

    /// World position.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    /// World rotation in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (product of the scales up the chain).
    Vec2 lossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// A direction rotated into world space (not scaled).
    Vec2 TransformDirection(Vec2 local) const;
    /// A vector rotated and scaled into world space.
    Vec2 TransformVector(Vec2 local) const;
    Vec2 InverseTransformVector(Vec2 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and
    /// scale are kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Child by name, or a path of names separated by "/".
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Set by every change of this transform or of a parent's; cleared by whoever reads it.
    bool hasChanged = true;

    /// This transform as a UI rect, or null: a cheap type test for the UI's
    /// walks of the tree.
    virtual ui::RectTransform* AsRectTransform() { return nullptr; }
    virtual const ui::RectTransform* AsRectTransform() const { return nullptr; }

    /// Called by the object model when something about this transform or
    /// its object changed (see TransformEvent); does nothing by default.
    virtual void OnTransformEvent(TransformEvent event) {}

protected:
    virtual void MarkChanged();

private:
    friend class Scene;
    struct Affine {
        float a, b, c, d, tx, ty;  // [a c tx; b d ty]
    };
    Affine LocalToWorld() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
};

/// Behaviour attached to a game object. Every hook is optional.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a timed routine owned by this component; it stops when the
    /// component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Hooks, called by the scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. A component that does not override one is not
    // called for it again after the first time (the scene remembers that the
    // base did nothing), so an override must not call these base versions.
    virtual void FixedUpdate() { noHook_ |= kNoFixedUpdate; }
    virtual void Update() { noHook_ |= kNoUpdate; }
    virtual void LateUpdate() { noHook_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Scene;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Per-frame hooks this component is known not to override.
    static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    uint8_t noHook_ = 0;
    bool onEnableCalled_ = false;
};

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform = nullptr);
    ~GameObject() override;

    std::string name;
    /// Engine layer number (0 to 31); physics and touch queries filter by it.
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }
    template <class T>
    T& transformAs() const {
        return static_cast<T&>(*transform_);
    }

    bool activeSelf() const { return activeSelf_; }
    /// This object and every parent are active. Cached: every hook of every
    /// component asks it every frame, while the answer changes only when an
    /// object above it is switched or this one is moved to another parent.
    bool activeInHierarchy() const;
    void SetActive(bool value);
    /// Forgets the cached activeInHierarchy of this object and everything below it.
    void ForgetActiveInHierarchy();

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_.get(); t != nullptr; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool nowActive);

    Scene* scene_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable bool activeKnown_ = false;
    mutable bool activeInHierarchy_ = true;
    bool activeSelf_ = true;
};

}  // namespace engine
