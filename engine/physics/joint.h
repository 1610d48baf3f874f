#pragma once
// Base of the joints. A joint sits on an object with a rigidbody and ties that
// body to `connectedBody`, or to a fixed point of the world when there is
// none. The solver's joint is made at the next step once both bodies exist,
// and made again after a change of bodies or anchors.

#include "engine/math.h"
#include "engine/object.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    ~Joint() override;

    /// The other body; null ties the joint to the world. A joint whose
    /// connected body was destroyed stays broken (it does not fall back to
    /// the world).
    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Where the joint holds this object, in its local units.
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 value);
    /// Where it holds the connected object, in that object's local units (a
    /// world point when there is no connected body).
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 value);
    /// When set (the default), `connectedAnchor` is taken, at the moment the
    /// joint is made, as the point where `anchor` lies then.
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool value);
    /// Whether the two bodies still collide with each other. False by default.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);

    /// The body this joint sits on (on its own object), or null.
    Rigidbody* attachedRigidbody() const;
    /// Whether the joint acts in the solver now.
    bool IsActive() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Kind { Distance, Hinge };
    explicit Joint(Kind kind) : kind_(kind) {}
    /// A setting changed that needs the solver's joint made again.
    void Rebuild();

    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldAccess;

    void Create();
    void Destroy();

    Kind kind_;
    PhysicsWorld* world_ = nullptr;
    Ref<Rigidbody> connectedBody_;
    bool hasConnectedBody_ = false;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool dirty_ = true;
};

}  // namespace engine
