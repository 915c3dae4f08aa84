/*
 * Carries the settings, state and force calls of one body that a Bullet world simulates. Setters
 * store their value first and hand it to PhysicsWorld only while the component is registered,
 * which OnEnable and OnDisable bring about. Velocities live in the Bullet object itself, which
 * exists from construction on, whereas position and rotation are read from and written to the
 * transform. Forces need a simulated, non-kinematic body and do nothing otherwise. MovePosition
 * and MoveRotation only leave a request that the world picks up.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// NaN fails the comparison as well, so it also ends up as 0.
float NonNegative(float v, const Rigidbody& body, const char* what) {
  if (v >= 0.0f) return v;
  Log::Error(std::string(what) + " of '" + body.name() + "' must not be negative; 0 is used.");
  return 0.0f;
}

bool CheckFinite(const Vector3& v, const Rigidbody& body, const char* what) {
  if (Finite(v)) return true;
  Log::Error(std::string(what) + " on '" + body.name() + "' must be finite; it is ignored.");
  return false;
}
}  // namespace

Rigidbody::Rigidbody() {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr);
  // Made at once so velocity and settings can be given before the body enters the world.
  body_ = std::make_unique<btRigidBody>(info);
}

// A body destroyed while still registered would leave the world holding a dangling pointer.
Rigidbody::~Rigidbody() {
  if (registered_) detail::PhysicsWorld::Get().Forget(*this);
}

void Rigidbody::OnEnable() { detail::PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() { detail::PhysicsWorld::Get().Remove(*this); }

// Being registered is not enough: the Bullet object must also be in the world before forces, sleep
// or pending moves make sense.
bool Rigidbody::simulated() const { return registered_ && inWorld_; }

// ---- Settings

void Rigidbody::SetMass(float mass) {
  // Written as a negated test so that NaN, for which every comparison is false, is refused too;
  // infinity needs the second check.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Error("Rigidbody mass of '" + name() + "' must be positive; it stays " + std::to_string(mass_) + ".");
    return;
  }
  mass_ = mass;
  if (registered_) detail::PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = NonNegative(drag, *this, "Rigidbody drag");
  if (registered_) detail::PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = NonNegative(drag, *this, "Rigidbody angular drag");
  if (registered_) detail::PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (registered_) detail::PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Kinematic and dynamic bodies meet different partners, so the body enters the world anew.
  if (registered_) detail::PhysicsWorld::Get().RebuildBody(*this);
}

// No rebuild is needed, because the flag is part of what the world's filters look up about a body.
void Rigidbody::SetDetectCollisions(bool detect) { detectCollisions_ = detect; }

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (!registered_) return;
  // Must come before the two lines below, which read the factors it sets. With Y frozen the linear
  // factor is (1, 0, 1), so a velocity of (3, 5, 0) becomes (3, 0, 0).
  detail::PhysicsWorld::Get().ApplySettings(*this);
  // Frozen axes also stop the motion already under way.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = NonNegative(radiansPerSecond, *this, "Rigidbody maxAngularVelocity");
  ClampAngularVelocity();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionMode_ = mode;
  if (registered_) detail::PhysicsWorld::Get().ApplySettings(*this);
}

// ---- State

Vector3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!CheckFinite(velocity, *this, "Rigidbody velocity")) return;
  body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
  // Setting a velocity does not wake a sleeping Bullet body; without this it would stay at rest.
  if (simulated()) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!CheckFinite(velocity, *this, "Rigidbody angular velocity")) return;
  body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
  ClampAngularVelocity();
  if (simulated()) body_->activate();
}

// Shortens the spin to the limit and keeps its axis: at limit 7, a speed of 14 is scaled by 0.5. A
// speed of zero never exceeds the limit, which is not negative, so the division is safe from zero.
void Rigidbody::ClampAngularVelocity() {
  btVector3 w = body_->getAngularVelocity();
  btScalar speed = w.length();
  if (speed > maxAngularVelocity_) body_->setAngularVelocity(w * (maxAngularVelocity_ / speed));
}

bool Rigidbody::IsSleeping() const {
  return simulated() && !isKinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!simulated() || isKinematic_) return;
  // The velocities are cleared first, or the body would resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (simulated() && !isKinematic_) body_->activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::SetPosition(const Vector3& position) {
  // Only the transform changes here; Bullet's pose follows at the world's next sync.
  if (CheckFinite(position, *this, "Rigidbody position")) transform().SetPosition(position);
}

void Rigidbody::SetRotation(const Quaternion& rotation) { transform().SetRotation(rotation); }

Vector3 Rigidbody::worldCenterOfMass() const {
  if (simulated()) return FromBt(body_->getCenterOfMassPosition());
  return transform().position();
}

void Rigidbody::MovePosition(const Vector3& position) {
  if (!CheckFinite(position, *this, "Rigidbody MovePosition")) return;
  if (!simulated()) {
    transform().SetPosition(position);
    return;
  }
  // Kept until the world applies it; a second call before then replaces the first.
  pendingPosition_ = position;
  movePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!simulated()) {
    transform().SetRotation(rotation);
    return;
  }
  pendingRotation_ = rotation.normalized();
  moveRotation_ = true;
}

// ---- Forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // The finite check comes last, so a body that ignores forces logs no error.
  if (!simulated() || isKinematic_ || !CheckFinite(force, *this, "Rigidbody force")) return;
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    // Bullet divides by the mass, so multiplying first cancels it: for mass 2, an acceleration of
    // 3 becomes a force of 6.
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // Bullet's force and impulse calls apply the linear factor themselves; a velocity set
      // directly needs it here to respect frozen axes.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!simulated() || isKinematic_ || !CheckFinite(torque, *this, "Rigidbody torque")) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Acceleration:
      // Resistance to turning depends on the inertia, not on the mass alone, so the gain of one
      // fixed step is added directly: 10 rad/s² over a 0.02 s step gives 0.2 rad/s.
      body_->setAngularVelocity(body_->getAngularVelocity() + t * Time::fixedDeltaTime() * body_->getAngularFactor());
      break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  // Catches the modes that change the spin at once; a plain torque only accumulates until the
  // step.
  ClampAngularVelocity();
  body_->activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (!simulated() || isKinematic_ || !CheckFinite(force, *this, "Rigidbody force") ||
      !CheckFinite(position, *this, "Rigidbody force position"))
    return;
  btVector3 f = ToBt(force);
  // Bullet expects the point relative to the centre of mass, in world axes. An arm of (1, 0, 0)
  // with a force of (0, 3, 0) yields a torque of (0, 0, 3).
  btVector3 arm = ToBt(position) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, arm); break;
    case ForceMode::Acceleration: body_->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
    // The mass cancels for the linear part only; the spin gained still depends on the inertia.
    case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, arm); break;
  }
  ClampAngularVelocity();
  body_->activate();
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!simulated() || isKinematic_ || !CheckFinite(explosionPosition, *this, "Explosion position")) return;
  Vector3 center = worldCenterOfMass();
  float distance = Vector3::Distance(center, explosionPosition);
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // At distance 4 and radius 10 the factor is 0.6, so a force of 100 pushes with 60. Distance is
  // measured to the real explosion point, not to the lowered origin used for the direction.
  float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  Vector3 origin = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
  Vector3 direction = Vector3(center - origin).normalized();
  // A body at the very centre is thrown straight up.
  if (direction == Vector3::zero) direction = Vector3::up;
  Vector3 push = direction * (explosionForce * falloff);
  float dt = Time::fixedDeltaTime();
  switch (mode) {
    // Acts at once rather than over the step: a push of 60 with a 0.02 s step is an impulse of
    // 1.2.
    case ForceMode::Force: AddForce(push * dt, ForceMode::Impulse); break;
    case ForceMode::Acceleration: AddForce(push * dt, ForceMode::VelocityChange); break;
    default: AddForce(push, mode); break;
  }
}

}  // namespace engine
