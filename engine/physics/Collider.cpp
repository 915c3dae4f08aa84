/*
 * Holds the settings of box, sphere and capsule colliders and keeps the physics world in step with
 * them. Enabling and disabling add the collider to the world and remove it; a setter refuses
 * invalid values, ignores unchanged ones and otherwise asks the world for a rebuild. Each
 * subclass's MakeShape turns its settings and an absolute scale into a Bullet shape, which
 * bounds() also uses when the stored shape does not fit the current scale.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Bullet cannot handle shapes of no size; keep a sliver instead.
constexpr float kMinExtent = 1e-4f;

// Gives a positive, finite length: -2 becomes 2, 0 becomes 0.0001, and a product of size and scale
// that overflowed to infinity also becomes 0.0001.
float Extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // Normally gone already through OnDisable; this covers teardown without the lifecycle.
  if (registered_) detail::PhysicsWorld::Get().Forget(*this);
}

void Collider::OnEnable() { detail::PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() { detail::PhysicsWorld::Get().Remove(*this); }

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  detail::PhysicsWorld::Get().Rebuild(*this);
}

void Collider::SetCenter(const Vector3& center) { SetShapeValue(center_, center, "Collider centre"); }

void Collider::SetShapeValue(float& field, float value, const char* what) {
  if (!std::isfinite(value)) {
    Log::Error(std::string(what) + " of '" + name() + "' must be finite; it stays as it was.");
    return;
  }
  // Setting the same value again costs no rebuild.
  if (value == field) return;
  field = value;
  detail::PhysicsWorld::Get().Rebuild(*this);
}

void Collider::SetShapeValue(Vector3& field, const Vector3& value, const char* what) {
  if (!Finite(value)) {
    Log::Error(std::string(what) + " of '" + name() + "' must be finite; it stays as it was.");
    return;
  }
  if (value == field) return;
  field = value;
  detail::PhysicsWorld::Get().Rebuild(*this);
}

// While registered, the body recorded by the physics world is the answer; otherwise the hierarchy
// is searched on each call.
Rigidbody* Collider::attachedRigidbody() const {
  if (registered_) return body_;
  return GetComponentInParent<Rigidbody>(true);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  Vector3 lossy = t.lossyScale();
  // MakeShape expects absolute values, and a mirrored object has negative scale.
  Vector3 scale(std::fabs(lossy.x), std::fabs(lossy.y), std::fabs(lossy.z));
  std::unique_ptr<btCollisionShape> fresh;
  const btCollisionShape* shape = shape_.get();
  // The stored shape serves only if it was built for exactly this scale. Otherwise a temporary one
  // is measured, and shape_ is left as it is.
  if (!shape || scale != shapeScale_) {
    fresh = MakeShape(scale);
    shape = fresh.get();
  }
  // The centre is in local space, so it goes through the whole transform to become the origin of
  // the shape's pose.
  btTransform pose(detail::ToBt(t.rotation()), detail::ToBt(t.TransformPoint(center_)));
  btVector3 min, max;
  shape->getAabb(pose, min, max);
  Bounds b;
  b.SetMinMax(detail::FromBt(min), detail::FromBt(max));
  return b;
}

// ---- Box

void BoxCollider::SetSize(const Vector3& size) { SetShapeValue(size_, size, "BoxCollider size"); }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  // Bullet takes half sizes: size 2 at scale 3 gives 3. The minimum is applied to the full size,
  // before halving.
  btVector3 half(Extent(size_.x * scale.x) * 0.5f, Extent(size_.y * scale.y) * 0.5f, Extent(size_.z * scale.z) * 0.5f);
  return std::make_unique<btBoxShape>(half);
}

// ---- Sphere

void SphereCollider::SetRadius(float radius) { SetShapeValue(radius_, radius, "SphereCollider radius"); }

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  // A sphere cannot stretch per axis, so the largest scale counts: radius 0.5 at scale (1, 2, 3)
  // gives 1.5.
  float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(Extent(radius_ * largest));
}

// ---- Capsule

void CapsuleCollider::SetRadius(float radius) { SetShapeValue(radius_, radius, "CapsuleCollider radius"); }

void CapsuleCollider::SetHeight(float height) { SetShapeValue(height_, height, "CapsuleCollider height"); }

void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) {
    Log::Error("CapsuleCollider direction of '" + name() + "' must be 0, 1 or 2 (got " + std::to_string(direction) +
               "); it stays " + std::to_string(direction_) + ".");
    return;
  }
  if (direction == direction_) return;
  direction_ = direction;
  detail::PhysicsWorld::Get().Rebuild(*this);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  int a = direction_;
  // The two axes across the capsule, z and x when the direction is 1. With radius 0.5, height 2
  // and scale (1, 3, 2), the radius becomes 1, the full height 6 and the straight part 4. A height
  // below twice the radius leaves a straight part of 0, which is a sphere.
  float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  float radius = Extent(radius_ * across);
  // Bullet measures only the straight part between the two caps.
  float straight = std::max(0.0f, Extent(height_ * scale[a]) - 2.0f * radius);
  switch (a) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
  }
}

}  // namespace engine
