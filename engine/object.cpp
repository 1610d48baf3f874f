/*
 * Implements the object tree: transforms form the hierarchy, game objects own components, and both
 * report changes through transform events. World positions, rotations and scales are worked out on
 * demand by walking up the parents, whereas the active state is cached and must be forgotten
 * whenever a parent or an active flag changes. SetEnabled, SetActive and Attach all reach the
 * lifecycle hooks through the scene, only once it is loaded, and wake a component before enabling
 * it.
 */
#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"

namespace engine {

// ---------------------------------------------------------------- Transform

Transform::Affine Transform::LocalToWorld() const {
    // Scales, then rotates, then translates. The pairs (a, b) and (c, d) are the images of the x
    // and y axes: with scale (2, 1), 90 degrees and position (5, 0), the local point (1, 0) lands
    // on (5, 2).
    float r = localRotation_ * kDeg2Rad;
    float cs = std::cos(r);
    float sn = std::sin(r);
    Affine local{cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
                 cs * localScale_.y, localPosition_.x,   localPosition_.y};
    if (parent_ == nullptr) return local;
    // The parent's matrix is applied after the local one, recursively up to the root, so each call
    // costs more the deeper the object sits.
    Affine p = parent_->LocalToWorld();
    return {p.a * local.a + p.c * local.b,          p.b * local.a + p.d * local.b,
            p.a * local.c + p.c * local.d,          p.b * local.c + p.d * local.d,
            p.a * local.tx + p.c * local.ty + p.tx, p.b * local.tx + p.d * local.ty + p.ty};
}

Vec2 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ == nullptr ? world : parent_->InverseTransformPoint(world));
}

// Sums the angles without wrapping, so 200 under 200 gives 400. Scale is not considered, not even
// a mirroring negative one.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ == nullptr ? worldDegrees : worldDegrees - parent_->rotation());
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// object sits under a parent with unequal scales.
Vec2 Transform::lossyScale() const {
    Vec2 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s.x *= t->localScale_.x;
        s.y *= t->localScale_.y;
    }
    return s;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Affine m = LocalToWorld();
    return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty};
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Affine m = LocalToWorld();
    float det = m.a * m.d - m.b * m.c;
    // A zero scale anywhere up the chain flattens the matrix and leaves no inverse; the answer is
    // then the zero vector.
    if (std::abs(det) < 1e-20f) return {};
    float x = world.x - m.tx;
    float y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det};
}

// Applies rotation only and keeps the length; TransformVector also applies scale, and neither adds
// the position.
Vec2 Transform::TransformDirection(Vec2 local) const {
    return local.Rotated(rotation() * kDeg2Rad);
}

Vec2 Transform::TransformVector(Vec2 local) const {
    Affine m = LocalToWorld();
    return {m.a * local.x + m.c * local.y, m.b * local.x + m.d * local.y};
}

Vec2 Transform::InverseTransformVector(Vec2 world) const {
    Affine m = LocalToWorld();
    float det = m.a * m.d - m.b * m.c;
    if (std::abs(det) < 1e-20f) return {};
    return {(m.d * world.x - m.c * world.y) / det, (-m.b * world.x + m.a * world.y) / det};
}

// Descendants are marked too, since their world placement depends on this transform.
void Transform::MarkChanged() {
    hasChanged = true;
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // World values must be read before relinking, because they are computed through the current
    // parent.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    Transform* oldParent = parent_;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // Forgotten before the events go out, so listeners that ask get the state under the new
    // parent.
    gameObject().ForgetActiveInHierarchy();
    if (oldParent != nullptr) oldParent->OnTransformEvent(TransformEvent::ChildrenChanged);
    if (parent_ != nullptr) parent_->OnTransformEvent(TransformEvent::ChildrenChanged);
    OnTransformEvent(TransformEvent::ParentChanged);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. An
        // axis where the parent's scale is zero takes the world scale unchanged.
        Vec2 ps = parent_ != nullptr ? parent_->lossyScale() : Vec2{1, 1};
        SetLocalScale(Vec2{ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y});
    }
    MarkChanged();
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& s = parent_->children_;
    const int before = GetSiblingIndex();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after removal, so the last valid index is the count of the other siblings. In A, B,
    // C, moving A to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    if (index != before) parent_->OnTransformEvent(TransformEvent::ChildrenChanged);
}

// Matches one path segment per level among direct children. When several share a name, the search
// moves on to the next if the rest of the path is not found under the first.
Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so an object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Sent even when the scene is not loaded or the object is inactive; only the hooks below
    // depend on those.
    gameObject_->transform().OnTransformEvent(TransformEvent::ComponentSwitched);
    Scene& scene = gameObject_->scene();
    if (!scene.IsLoaded() || !gameObject_->activeInHierarchy()) return;
    if (value) {
        if (!awoken_) scene.Wake(*this);
        scene.EnableHook(*this);
    } else {
        scene.DisableHook(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return gameObject_->scene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    gameObject_->scene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    gameObject_->scene().Routines().StopAllOf(*this);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Scene& scene, std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)), scene_(&scene), transform_(std::move(transform)) {
    // The other methods use transform_ without a null check, so a plain one is made when the
    // caller supplies none.
    if (!transform_) transform_ = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() = default;

// Filled in lazily; asking a child also fills the cache of the ancestors it has to consult.
bool GameObject::activeInHierarchy() const {
    if (activeKnown_) return activeInHierarchy_;
    const Transform* parent = transform_->parent();
    activeInHierarchy_ =
        activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
    activeKnown_ = true;
    return activeInHierarchy_;
}

void GameObject::ForgetActiveInHierarchy() {
    // An object's answer is worked out from its parent's, so below an
    // unknown object nothing is known either.
    if (!activeKnown_) return;
    activeKnown_ = false;
    for (Transform* child : transform_->children()) child->gameObject().ForgetActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Read before the flag changes, to compare with the state afterwards. Under an inactive parent
    // both are false, so no hooks run.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    ForgetActiveInHierarchy();
    transform_->OnTransformEvent(TransformEvent::ActiveChanged);
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    if (scene_->IsLoaded()) {
        // Indexed, with the size read anew each time, because a hook may attach components and
        // reallocate the vector. The reference stays valid, as the components themselves live on
        // the heap.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (nowActive) {
                if (!c.awoken_) scene_->Wake(c);
                if (c.enabled_) scene_->EnableHook(c);
            } else {
                scene_->DisableHook(c);
                scene_->routines_.StopAllOf(c);
            }
        }
    }
    for (Transform* child : transform_->children())
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the pointer is moved; the component stays at the same address.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    transform_->OnTransformEvent(TransformEvent::ComponentsChanged);
    scene_->Register(c);
    if (scene_->IsLoaded() && activeInHierarchy()) {
        scene_->Wake(c);
        // Checked after Wake, which may have disabled the component or begun its destruction.
        if (c.enabled_ && !c.destroying_) scene_->EnableHook(c);
    }
}

}  // namespace engine
