#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction interaction) const {
  return interaction == QueryTriggerInteraction::Collide ||
         (interaction == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::Accepts(const Collider& c, int layerMask, bool hitTriggers) const {
  return ((static_cast<uint32_t>(layerMask) >> c.gameObject().layer()) & 1u) && (hitTriggers || !c.isTrigger_);
}

namespace {

struct RayQuery final : btBroadphaseRayCallback {
  const PhysicsWorld& world;
  btVector3 from, to;
  int layerMask;
  bool hitTriggers;
  btScalar best = 1.0f;
  btVector3 normal{0, 0, 0};
  Collider* hit = nullptr;

  RayQuery(const PhysicsWorld& w, const btVector3& f, const btVector3& t, int mask, bool triggers)
      : world(w), from(f), to(t), layerMask(mask), hitTriggers(triggers) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    world.ForEachPart(object, [&](const ShapePart& part) {
      if (!world.Accepts(*part.collider, layerMask, hitTriggers)) return;
      btScalar fraction = best;
      btVector3 n;
      if (RayHitsShape(object, *part.shape, part.pose, from, to, fraction, n) && fraction < best) {
        best = fraction;
        normal = n;
        hit = part.collider;
      }
    });
    return true;
  }
};

struct OverlapQuery final : btBroadphaseAabbCallback {
  const PhysicsWorld& world;
  const btCollisionShape& shape;
  const btTransform& pose;
  btVector3 min, max;
  int layerMask;
  bool hitTriggers;
  PhysicsWorld::OverlapResult& result;

  OverlapQuery(const PhysicsWorld& w, const btCollisionShape& s, const btTransform& p, int mask, bool triggers,
               PhysicsWorld::OverlapResult& r)
      : world(w), shape(s), pose(p), layerMask(mask), hitTriggers(triggers), result(r) {
    shape.getAabb(pose, min, max);
  }

  bool Done() const {
    return result.firstOnly ? result.found : !result.all && result.written >= static_cast<int>(result.out.size());
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (Done() || !TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, min, max)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    world.ForEachPart(object, [&](const ShapePart& part) {
      if (Done() || !world.Accepts(*part.collider, layerMask, hitTriggers)) return;
      if (!ShapesOverlap(shape, pose, *part.shape, part.pose)) return;
      result.found = true;
      if (result.written < static_cast<int>(result.out.size()))
        result.out[static_cast<size_t>(result.written++)] = part.collider;
      if (result.all) result.all->push_back(part.collider);
    });
    return true;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction interaction, RaycastHit* hit) {
  float length2 = direction.sqrMagnitude();
  if (!(length2 > 0.0f) || !std::isfinite(length2) || !std::isfinite(origin.x + origin.y + origin.z) ||
      !(maxDistance > 0.0f))
    return false;
  Sync();
  Vector3 dir = direction / std::sqrt(length2);
  // An endless ray stops past the far side of the world, which keeps the hit fraction precise.
  btVector3 worldMin, worldMax;
  broadphase_->getBroadphaseAabb(worldMin, worldMax);
  btVector3 from = ToBt(origin);
  // The corner farthest from the origin takes the farther bound on each axis.
  auto farther = [&](int axis) {
    return std::fabs(worldMax[axis] - from[axis]) >= std::fabs(worldMin[axis] - from[axis]) ? worldMax[axis]
                                                                                            : worldMin[axis];
  };
  btScalar reach = (btVector3(farther(0), farther(1), farther(2)) - from).length();
  float length = std::min(maxDistance, static_cast<float>(reach) + 1.0f);
  if (!std::isfinite(length)) return false;

  btVector3 to = from + ToBt(dir) * length;
  RayQuery query(*this, from, to, layerMask, HitsTriggers(interaction));
  broadphase_->rayTest(from, to, query);
  if (!query.hit) return false;
  if (hit) {
    hit->distance = query.best * length;
    hit->point = origin + dir * hit->distance;
    hit->normal = FromBt(query.normal).normalized();
    hit->collider_ = query.hit;
  }
  return true;
}

void PhysicsWorld::Overlap(const btCollisionShape& shape, const btTransform& pose, int layerMask,
                           QueryTriggerInteraction interaction, OverlapResult& result) {
  Sync();
  OverlapQuery query(*this, shape, pose, layerMask, HitsTriggers(interaction), result);
  broadphase_->aabbTest(query.min, query.max, query);
}

}  // namespace engine::detail
