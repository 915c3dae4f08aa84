/*
 * Offers raycasts, overlap tests and global physics settings as static calls that end in the
 * single PhysicsWorld. The box and sphere queries share one path: MakeBox or MakeSphere checks the
 * numbers and fills in a Bullet shape and pose, an OverlapResult says how hits are to be gathered,
 * and the world's Overlap fills it. When a query's centre or size is not finite, an error is
 * logged and the caller gets zero, an empty list or false without the world being asked.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
detail::PhysicsWorld& World() { return detail::PhysicsWorld::Get(); }

// Checks both layers at once; call is the name of the public function, used to begin the error
// message.
bool ValidLayers(int a, int b, const char* call) {
  if (a >= 0 && a < 32 && b >= 0 && b < 32) return true;
  Log::Error(std::string(call) + ": layers must be between 0 and 31 (got " + std::to_string(a) + " and " +
             std::to_string(b) + ").");
  return false;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Shared by the box queries: false (with an error) for a box that cannot be tested.
bool MakeBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, btBoxShape& box,
             btTransform& pose) {
  if (!Finite(center) || !Finite(halfExtents)) {
    Log::Error("Physics box query with a non-finite centre or size is ignored.");
    return false;
  }
  // Negative half sizes are taken as their absolute values, so (-1, 2, 3) tests the same box as
  // (1, 2, 3).
  box = btBoxShape(detail::ToBt(Abs(halfExtents)));
  pose = btTransform(detail::ToBt(orientation.normalized()), detail::ToBt(center));
  return true;
}

// The sphere counterpart of MakeBox. The caller's shape and pose are written only on success, a
// radius of -2 is tested as 2, and the pose has no rotation because a sphere looks the same from
// all sides.
bool MakeSphere(const Vector3& center, float radius, btSphereShape& sphere, btTransform& pose) {
  if (!Finite(center) || !std::isfinite(radius)) {
    Log::Error("Physics sphere query with a non-finite centre or radius is ignored.");
    return false;
  }
  sphere = btSphereShape(std::fabs(radius));
  pose = btTransform(btQuaternion::getIdentity(), detail::ToBt(center));
  return true;
}
}  // namespace

// Null both when nothing was hit and when the collider hit is static.
Rigidbody* RaycastHit::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : nullptr; }

// The body's transform takes precedence: a hit on a child collider of a moving object reports the
// object that carries the Rigidbody, not the child.
Transform* RaycastHit::transform() const {
  if (!collider_) return nullptr;
  if (Rigidbody* body = collider_->attachedRigidbody()) return &body->transform();
  return &collider_->transform();
}

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetGravity(const Vector3& gravity) {
  if (!Finite(gravity)) {
    Log::Error("Physics gravity must be finite; it stays as it was.");
    return;
  }
  World().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (ValidLayers(layer1, layer2, "IgnoreLayerCollision")) World().SetLayersIgnored(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // With an invalid layer the && stops before the world is asked, so the answer is false after the
  // logged error.
  return ValidLayers(layer1, layer2, "GetIgnoreLayerCollision") && World().LayersIgnored(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
  return World().Raycast(origin, direction, maxDistance, layerMask, queryTriggerInteraction, &hitInfo);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
  // The null pointer stands for the hit details, which this overload has no place to return; only
  // whether something was hit comes back.
  return World().Raycast(origin, direction, maxDistance, layerMask, queryTriggerInteraction, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
  return World().Raycast(ray.origin, ray.direction, maxDistance, layerMask, queryTriggerInteraction, &hitInfo);
}

// Fills the caller's own array and returns how many entries were written, so repeated queries need
// no result vector.
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction queryTriggerInteraction) {
  // The size here is a placeholder, since btBoxShape has no default constructor; MakeBox replaces
  // it before use.
  btBoxShape box(btVector3(1, 1, 1));
  btTransform pose;
  // An empty results span returns 0 at once, with no error even if the box is invalid.
  if (results.empty() || !MakeBox(center, halfExtents, orientation, box, pose)) return 0;
  detail::PhysicsWorld::OverlapResult result{results};
  World().Overlap(box, pose, layerMask, queryTriggerInteraction, result);
  return result.written;
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction queryTriggerInteraction) {
  std::vector<Collider*> all;
  btBoxShape box(btVector3(1, 1, 1));
  btTransform pose;
  if (!MakeBox(center, halfExtents, orientation, box, pose)) return all;
  // The empty span and the vector's address direct the hits into all, which, unlike the caller's
  // array in the NonAlloc form, can grow.
  detail::PhysicsWorld::OverlapResult result{{}, &all};
  World().Overlap(box, pose, layerMask, queryTriggerInteraction, result);
  return all;
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, int layerMask,
                       QueryTriggerInteraction queryTriggerInteraction) {
  btBoxShape box(btVector3(1, 1, 1));
  btTransform pose;
  if (!MakeBox(center, halfExtents, orientation, box, pose)) return false;
  // Neither a span nor a vector is given; the true flag selects a plain yes-or-no test, and only
  // found is read afterwards.
  detail::PhysicsWorld::OverlapResult result{{}, nullptr, true};
  World().Overlap(box, pose, layerMask, queryTriggerInteraction, result);
  return result.found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction queryTriggerInteraction) {
  // Placeholder radius, replaced by MakeSphere, as with the box queries.
  btSphereShape sphere(1.0f);
  btTransform pose;
  if (results.empty() || !MakeSphere(center, radius, sphere, pose)) return 0;
  detail::PhysicsWorld::OverlapResult result{results};
  World().Overlap(sphere, pose, layerMask, queryTriggerInteraction, result);
  return result.written;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggerInteraction) {
  std::vector<Collider*> all;
  btSphereShape sphere(1.0f);
  btTransform pose;
  // An invalid sphere gives the same empty vector as a query that finds nothing; only the log
  // tells them apart.
  if (!MakeSphere(center, radius, sphere, pose)) return all;
  detail::PhysicsWorld::OverlapResult result{{}, &all};
  World().Overlap(sphere, pose, layerMask, queryTriggerInteraction, result);
  return all;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction queryTriggerInteraction) {
  btSphereShape sphere(1.0f);
  btTransform pose;
  if (!MakeSphere(center, radius, sphere, pose)) return false;
  // Same yes-or-no form as in CheckBox, so no colliders are collected.
  detail::PhysicsWorld::OverlapResult result{{}, nullptr, true};
  World().Overlap(sphere, pose, layerMask, queryTriggerInteraction, result);
  return result.found;
}

void Physics::SyncTransforms() { World().Sync(); }

}  // namespace engine
