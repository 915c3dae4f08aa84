#pragma once
// Collision shapes on game objects. A collider is static unless a Rigidbody sits on its object or an
// ancestor; it takes part in the physics world while it is enabled and its object is active.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

/// Base of the collider shapes: trigger flag, centre, attached body and world bounds.
class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Centre of the shape in the object's local space (scaled with the object).
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  /// Nearest Rigidbody on this object or an ancestor, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape, for the transform as it is now.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  /// The shape for the object's current world scale (absolute per axis).
  virtual std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const = 0;
  /// Stores a shape parameter (non-finite values are refused with an error) and rebuilds the shape.
  void SetShapeValue(float& field, float value, const char* what);
  void SetShapeValue(Vector3& field, const Vector3& value, const char* what);

 private:
  friend class detail::PhysicsWorld;

  Vector3 center_;
  bool isTrigger_ = false;

  // Physics-world state, kept by detail::PhysicsWorld.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object unless the shape is part of its body
  Rigidbody* body_ = nullptr;
  Vector3 shapeScale_;
  uint32_t epoch_ = 0;  // rises on every removal, so stale trigger events are recognised
  int slot_ = -1;       // index among the world's own-object colliders
  bool registered_ = false;
  bool dirty_ = false;
};

/// Box of `size` (default 1 × 1 × 1) around the centre.
class BoxCollider final : public Collider {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  Vector3 size_{1.0f, 1.0f, 1.0f};
};

/// Sphere of `radius` (default 0.5), scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float radius_ = 0.5f;
};

/// Capsule along `direction` (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  /// Values other than 0, 1, 2 are refused with an error.
  void SetDirection(int direction);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
