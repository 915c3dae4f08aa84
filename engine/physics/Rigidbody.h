#pragma once
// A simulated body: the colliders on its object form its shape; colliders on its children report
// triggers on its behalf. Dynamic bodies write their pose back to the transform after each step;
// kinematic ones follow their transform.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
namespace detail {
class PhysicsWorld;
}

/// How a force or torque is applied: Force and Acceleration act over the next step, Impulse and
/// VelocityChange at once; Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Axes along or about which the simulation may not move the body (world axes).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// Discrete steps may tunnel through thin colliders; the continuous modes sweep fast bodies.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  /// Values that are not positive are refused with an error.
  void SetMass(float mass);
  /// Linear drag: each step divides the velocity by (1 + drag × dt).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// A kinematic body is moved by its transform (or MovePosition) and pushes dynamic bodies.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool detectCollisions() const { return detectCollisions_; }
  /// Off: the body's colliders neither collide nor report triggers (queries still see them).
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  /// Angular speed limit in rad/s (default 7), enforced after every step and every impulse.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  CollisionDetectionMode collisionDetectionMode() const { return collisionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;
  /// Clamped to maxAngularVelocity.
  void SetAngularVelocity(const Vector3& velocity);

  bool IsSleeping() const;
  /// Stops the body and lets it rest until something wakes it.
  void Sleep();
  void WakeUp();

  /// Pose of the body as the simulation has it (the transform's until the body is simulated).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Teleports the body (and its transform).
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  /// World position of the centre of mass (the middle of the body's own colliders).
  Vector3 worldCenterOfMass() const;
  /// Moves the body there during the next step; kinematic bodies push what lies in the way.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  /// Forces are ignored by kinematic bodies and by bodies not in the world.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Force in the body's local axes.
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// Force applied at a world point, so it also turns the body.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  /// Push away from `explosionPosition` (lowered by upwardsModifier for the direction), falling off
  /// linearly to nothing at `explosionRadius` (0: full force at any distance); in Force mode it is an
  /// impulse of the force times the fixed step.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  void ClampAngularVelocity();
  bool simulated() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool detectCollisions_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionMode_ = CollisionDetectionMode::Discrete;

  // Physics-world state, kept by detail::PhysicsWorld.
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> ownShape_;  // compound or empty shape; a single part lends its own
  std::vector<Collider*> parts_;                // non-trigger colliders on this object
  Vector3 comLocal_;                            // centre of mass in the object's unscaled local space
  Vector3 shapeScale_;
  Vector3 pendingPosition_;
  Quaternion pendingRotation_;
  uint64_t seenStamp_ = 0;
  int slot_ = -1;
  bool registered_ = false;
  bool inWorld_ = false;
  bool movePosition_ = false;
  bool moveRotation_ = false;
};

}  // namespace engine
