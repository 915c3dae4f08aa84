#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

namespace {
struct DeepestPoint : btDiscreteCollisionDetectorInterface::Result {
  bool hit = false;
  btScalar depth = BT_LARGE_FLOAT;
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3&, const btVector3&, btScalar distance) override {
    hit = true;
    depth = std::min(depth, distance);
  }
};
}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  DeepestPoint result;
  if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    // Separating-axis test; it reports points only for boxes that touch.
    btBoxBoxDetector detector(static_cast<const btBoxShape*>(&a), static_cast<const btBoxShape*>(&b));
    detector.getClosestPoints(input, result, nullptr);
    return result.hit;
  }
  if (!a.isConvex() || !b.isConvex()) return false;
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector gjk(static_cast<const btConvexShape*>(&a), static_cast<const btConvexShape*>(&b), &simplex,
                        &penetration);
  gjk.getClosestPoints(input, result, nullptr);
  return result.hit && result.depth <= 0.0f;
}

bool RayHitsShape(const btCollisionObject* owner, const btCollisionShape& shape, const btTransform& pose,
                  const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    // Exact slab test in the box's own frame.
    btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    btTransform toLocal = pose.inverse();
    btScalar param = fraction;
    btVector3 localNormal(0, 0, 0);
    if (!btRayAabb(toLocal * from, toLocal * to, -half, half, param, localNormal)) return false;
    if (localNormal.length2() == 0.0f) return false;  // the ray starts inside
    fraction = param;
    normal = pose.getBasis() * -localNormal;  // Bullet reports the inward normal
    return true;
  }
  if (!shape.isConvex()) return false;
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  cb.m_closestHitFraction = fraction;
  btTransform start(btMatrix3x3::getIdentity(), from);
  btTransform end(btMatrix3x3::getIdentity(), to);
  btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(owner), &shape, pose, cb);
  if (!cb.hasHit()) return false;
  fraction = cb.m_closestHitFraction;
  normal = cb.m_hitNormalWorld;
  return true;
}

}  // namespace engine::detail
