#pragma once
// World-wide physics settings (gravity, the layer collision matrix) and scene queries. Queries see
// transforms as they are at the moment of the call and allocate nothing, except the vector forms.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
namespace detail {
class PhysicsWorld;
}

/// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Closest hit of a ray.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;

  Collider* collider() const { return collider_; }
  /// The collider's attached body, or null.
  Rigidbody* rigidbody() const;
  /// The attached body's transform, else the collider's.
  Transform* transform() const;

 private:
  friend class detail::PhysicsWorld;
  Collider* collider_ = nullptr;
};

class Physics {
 public:
  /// Layer masks: bit n stands for layer n.
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

  /// Default (0, -9.81, 0).
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  /// Default true.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  /// Layers whose collisions are ignored neither collide nor report triggers with each other.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  /// Closest hit along the ray; rays starting inside a collider do not hit it.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                      float maxDistance = Mathf::Infinity, int layerMask = AllLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = AllLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                      int layerMask = AllLayers,
                      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  /// Colliders touching the box, written into results; returns how many were written.
  static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation = Quaternion::identity, int layerMask = AllLayers,
                                QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = Quaternion::identity,
      int layerMask = AllLayers, QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::identity, int layerMask = AllLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(
      const Vector3& center, float radius, std::span<Collider*> results, int layerMask = AllLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                          QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

  /// Pushes moved transforms into the physics world now (queries and steps do this themselves).
  static void SyncTransforms();
};

}  // namespace engine
