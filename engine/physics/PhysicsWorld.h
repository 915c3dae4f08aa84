#pragma once
// The Bullet world behind the physics components: registration, transform sync, the fixed step,
// trigger contacts and scene queries. Internal to the engine.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class GameObject;
}

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

/// One collider's shape where it stands in the world.
struct ShapePart {
  Collider* collider;
  const btCollisionShape* shape;
  btTransform pose;
};

/// What the filters need to know about one Bullet object.
struct ObjectSide {
  Rigidbody* body;  // attached body, if any
  int layer;
  bool trigger;
  bool dynamic;  // a simulated (not kinematic) body
  bool detect;   // the attached body's detectCollisions
};

class PhysicsWorld {
 public:
  /// User index of our Bullet objects: which component the user pointer holds.
  static constexpr int kColliderTag = 1;
  static constexpr int kBodyTag = 2;

  static PhysicsWorld& Get();
  ~PhysicsWorld();

  void Add(Collider& collider);
  /// Takes the collider out and sends OnTriggerExit for every overlap it had.
  void Remove(Collider& collider);
  /// Rebuilds the collider's shape and place after a change of size, centre or trigger flag.
  void Rebuild(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  /// Drops a component destroyed without the lifecycle (process exit): no events, no rebuilds.
  void Forget(Collider& collider);
  void Forget(Rigidbody& body);
  /// Re-enters the body (after the kinematic flag changed).
  void RebuildBody(Rigidbody& body);
  /// Mass, gravity, drag, constraints and sweep settings.
  void ApplySettings(Rigidbody& body);

  /// Brings every transform moved since the last sync into Bullet; nothing to do when none did.
  void Sync();
  void Step(float dt);
  /// Forgets every body and contact and restores the default settings.
  void Reset();

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool LayersIgnored(int a, int b) const { return (ignored_[static_cast<size_t>(a)] >> b) & 1u; }
  void SetLayersIgnored(int a, int b, bool ignore);

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction interaction, RaycastHit* hit);
  /// Colliders touching the shape: written into `out`, or appended to `all`, or (firstOnly) just found.
  struct OverlapResult {
    std::span<Collider*> out;
    std::vector<Collider*>* all = nullptr;
    bool firstOnly = false;
    int written = 0;
    bool found = false;
  };
  void Overlap(const btCollisionShape& shape, const btTransform& pose, int layerMask,
               QueryTriggerInteraction interaction, OverlapResult& result);

  /// Whether a query with this mask and trigger choice reports the collider.
  bool Accepts(const Collider& c, int layerMask, bool hitTriggers) const;
  bool HitsTriggers(QueryTriggerInteraction interaction) const;

  /// Describes a Bullet object of ours (collider or body).
  static ObjectSide Describe(const btCollisionObject* object);
  /// Whether two objects may exchange contact forces right now.
  bool ContactAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  /// Calls f(const ShapePart&) for each collider shape of a Bullet object.
  template <class F>
  void ForEachPart(const btCollisionObject* object, F&& f) const;

 private:
  class Dispatcher;
  class PairFilter;

  struct TriggerPair {
    uint64_t key;  // instance ids, lower first: the delivery order
    Collider* a;
    Collider* b;
    bool entered;  // OnTriggerEnter went out, so an exit is owed
  };
  enum class TriggerPhase { Enter, Stay, Exit };
  struct TriggerEvent {
    TriggerPair pair;
    uint32_t epochA;
    uint32_t epochB;
    TriggerPhase phase;
  };

  PhysicsWorld();
  void CreateBullet();
  void DestroyBullet();

  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);
  void RemoveOwn(Collider& c);
  /// `live`: the object is not being torn down, so its transform may be touched.
  void DropObject(Collider& c, bool live);
  /// Takes the body out of the world; returns the colliders that hung on it.
  std::vector<Collider*> Withdraw(Rigidbody& b, bool live);
  void Attach(Collider& c);
  void Detach(Collider& c);
  void Reattach(Collider& c);
  Rigidbody* FindBody(const Transform& t) const;
  btTransform ColliderPose(const Collider& c) const;
  btTransform BodyPose(const Rigidbody& b, const Vector3& position, const Quaternion& rotation) const;
  void BodyToTransform(Rigidbody& b);
  /// Kinematic bodies move there (Bullet derives their velocity); dynamic ones are teleported.
  void PlaceBody(Rigidbody& b, const btTransform& pose);
  void SyncBody(Rigidbody& b);
  /// Moves the own object in `slot`, or queues the collider for a rebuild in rebuildScratch_.
  void SyncOwn(size_t slot);
  void RescaleBody(Rigidbody& b, const Vector3& scale);
  void ApplyDamping(Rigidbody& b);
  void ApplyMoves();
  void WriteBack();

  void UpdateTriggers();
  void DeliverEvents();
  void ExitAll(Collider& c, GameObject* bodyObject);
  bool Current(const Collider* c, uint32_t epoch) const { return c->registered_ && c->epoch_ == epoch; }
  void Send(Collider& self, GameObject* bodyObject, Collider& other, TriggerPhase phase);
  void SendToObject(GameObject& target, Collider& other, TriggerPhase phase);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;

  struct OwnSync {
    const Transform* transform;
    uint64_t seen;  // change stamp last pushed into Bullet
  };
  // What one game object brings into Bullet. Its transform is watched while it brings anything, so
  // a sync finds the moved ones without a walk over every body and collider.
  struct Carried {
    Rigidbody* body = nullptr;
    std::vector<Collider*> own;  // colliders with their own Bullet object
  };
  Carried& Carry(GameObject& go);
  /// Forgets an entry that carries nothing any more.
  void Release(std::unordered_map<const GameObject*, Carried>::iterator it, bool live);

  std::vector<Collider*> own_;    // colliders with their own Bullet object
  std::vector<OwnSync> ownSync_;  // parallel to own_
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<const GameObject*, Carried> carried_;
  std::vector<Collider*> rebuildScratch_;
  std::vector<int> bodySlots_;  // what a sync visits, in slot order
  std::vector<int> ownSlots_;

  std::vector<TriggerPair> touching_;  // overlaps as of the last step, by key
  std::vector<TriggerPair> current_;
  std::vector<TriggerEvent> events_;
  std::deque<std::vector<Component*>> receivers_;  // one snapshot per nesting level of delivery
  size_t deliveryDepth_ = 0;

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> ignored_{};
  bool queriesHitTriggers_ = true;
  float dampingStep_ = 0.0f;
};

template <class F>
void PhysicsWorld::ForEachPart(const btCollisionObject* object, F&& f) const {
  if (object->getUserIndex() == kColliderTag) {
    f(ShapePart{static_cast<Collider*>(object->getUserPointer()), object->getCollisionShape(),
                object->getWorldTransform()});
    return;
  }
  const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
  const auto& parts = body->parts_;
  if (parts.size() == 1) {
    f(ShapePart{parts[0], object->getCollisionShape(), object->getWorldTransform()});
  } else if (parts.size() > 1) {
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      f(ShapePart{parts[static_cast<size_t>(i)], compound->getChildShape(i),
                  object->getWorldTransform() * compound->getChildTransform(i)});
  }
}

/// Exact overlap of two convex shapes (touching counts).
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);
/// Ray from..to against a convex shape; on a hit closer than `fraction` (of the segment) updates
/// fraction and normal. A ray starting inside the shape does not hit it.
bool RayHitsShape(const btCollisionObject* owner, const btCollisionShape& shape, const btTransform& pose,
                  const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal);

}  // namespace engine::detail
