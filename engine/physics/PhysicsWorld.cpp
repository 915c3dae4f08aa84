#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
}  // namespace

// Contacts follow the layer matrix and the body rules on every step, not only when a pair first
// appears, because layers and flags change while objects overlap. Trigger pairs never get contact
// points here: the trigger pass tests them itself after the step.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return (a->isActive() || b->isActive()) && PhysicsWorld::Get().ContactAllowed(a, b);
  }
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsResponse(a, b) && PhysicsWorld::Get().ContactAllowed(a, b);
  }
};

// Bullet's default filter drops static–kinematic pairs, which would lose a kinematic body crossing
// a static trigger; ours keeps every pair that can matter and leaves layers to the live checks.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    ObjectSide a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
    ObjectSide b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
  }
};

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed, so components torn down with the scene registry at exit still find it.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<PairFilter>()) { CreateBullet(); }

PhysicsWorld::~PhysicsWorld() { DestroyBullet(); }

void PhysicsWorld::CreateBullet() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<Dispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Only simulated bodies move inside a step; everything else is updated by Sync when it moves.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(gravity_));
}

void PhysicsWorld::DestroyBullet() {
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
  size_t slot = static_cast<size_t>(item.slot_);
  list[slot] = list.back();
  list[slot]->slot_ = static_cast<int>(slot);
  list.pop_back();
  item.slot_ = -1;
}

void PhysicsWorld::RemoveOwn(Collider& c) {
  size_t slot = static_cast<size_t>(c.slot_);
  ownSync_[slot] = ownSync_.back();
  ownSync_.pop_back();
  SwapRemove(own_, c);
}

ObjectSide PhysicsWorld::Describe(const btCollisionObject* object) {
  if (object->getUserIndex() == kColliderTag) {
    auto* c = static_cast<Collider*>(object->getUserPointer());
    return {c->body_, c->gameObject().layer(), c->isTrigger_, false, !c->body_ || c->body_->detectCollisions_};
  }
  auto* b = static_cast<Rigidbody*>(object->getUserPointer());
  return {b, b->gameObject().layer(), false, !b->isKinematic_, b->detectCollisions_};
}

bool PhysicsWorld::ContactAllowed(const btCollisionObject* oa, const btCollisionObject* ob) const {
  ObjectSide a = Describe(oa);
  ObjectSide b = Describe(ob);
  if (a.trigger || b.trigger || !(a.dynamic || b.dynamic) || !a.detect || !b.detect) return false;
  if (a.body && a.body == b.body) return false;
  return !LayersIgnored(a.layer, b.layer);
}

// ---- Registration

Rigidbody* PhysicsWorld::FindBody(const Transform& t) const {
  for (const Transform* at = &t; at; at = at->parent()) {
    auto it = carried_.find(&at->gameObject());
    if (it != carried_.end() && it->second.body) return it->second.body;
  }
  return nullptr;
}

PhysicsWorld::Carried& PhysicsWorld::Carry(GameObject& go) {
  go.transform().SetWatched(true);
  return carried_[&go];
}

void PhysicsWorld::Release(std::unordered_map<const GameObject*, Carried>::iterator it, bool live) {
  if (it->second.body || !it->second.own.empty()) return;
  // An object torn down at exit is not touched; a transform left watched only costs a look-up.
  if (live) it->first->transform().SetWatched(false);
  carried_.erase(it);
}

btTransform PhysicsWorld::ColliderPose(const Collider& c) const {
  const Transform& t = c.transform();
  return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center_)));
}

btTransform PhysicsWorld::BodyPose(const Rigidbody& b, const Vector3& position, const Quaternion& rotation) const {
  Vector3 origin = position + rotation * Vector3::Scale(b.comLocal_, b.shapeScale_);
  return btTransform(ToBt(rotation), ToBt(origin));
}

void PhysicsWorld::BodyToTransform(Rigidbody& b) {
  const btTransform& pose = b.body_->getWorldTransform();
  Quaternion rotation = FromBt(pose.getRotation());
  Vector3 position = FromBt(pose.getOrigin()) - rotation * Vector3::Scale(b.comLocal_, b.shapeScale_);
  b.transform().SetPositionAndRotation(position, rotation);
  b.seenStamp_ = b.transform().changeStamp();
}

void PhysicsWorld::Add(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  Attach(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (!c.registered_) return;
  GameObject* bodyObject = c.body_ && &c.body_->gameObject() != &c.gameObject() ? &c.body_->gameObject() : nullptr;
  Detach(c);
  c.registered_ = false;
  ++c.epoch_;
  ExitAll(c, bodyObject);
}

void PhysicsWorld::Rebuild(Collider& c) {
  if (c.registered_) Reattach(c);
}

void PhysicsWorld::Reattach(Collider& c) {
  Detach(c);
  Attach(c);
}

void PhysicsWorld::Attach(Collider& c) {
  const Transform& t = c.transform();
  c.body_ = FindBody(t);
  c.shapeScale_ = Abs(t.lossyScale());
  c.shape_ = c.MakeShape(c.shapeScale_);

  Rigidbody* body = c.body_;
  if (body && &body->gameObject() == &c.gameObject() && !c.isTrigger_) {
    // Part of the body's own shape, kept in creation order so the compound is the same every run.
    auto& parts = body->parts_;
    auto at = std::upper_bound(parts.begin(), parts.end(), &c, [](const Collider* x, const Collider* y) {
      return x->GetInstanceID() < y->GetInstanceID();
    });
    parts.insert(at, &c);
    RebuildBody(*body);
    return;
  }

  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setWorldTransform(ColliderPose(c));
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setUserPointer(&c);
  object->setUserIndex(kColliderTag);
  // Sleeping objects are left out of Bullet's per-step bounds update; Sync moves them instead.
  object->forceActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(object.get(), kAllGroups, kAllGroups);
  c.object_ = std::move(object);
  c.slot_ = static_cast<int>(own_.size());
  own_.push_back(&c);
  ownSync_.push_back({&t, t.changeStamp()});
  Carry(c.gameObject()).own.push_back(&c);
}

void PhysicsWorld::DropObject(Collider& c, bool live) {
  world_->removeCollisionObject(c.object_.get());
  c.object_.reset();
  RemoveOwn(c);
  auto it = carried_.find(&c.gameObject());
  std::erase(it->second.own, &c);
  Release(it, live);
}

void PhysicsWorld::Detach(Collider& c) {
  if (c.object_) {
    DropObject(c, true);
  } else if (Rigidbody* body = c.body_) {
    std::erase(body->parts_, &c);
    // The body must stop pointing at this shape before it goes.
    RebuildBody(*body);
  }
  c.shape_.reset();
  c.body_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& b) {
  if (b.registered_) return;
  Carried& carried = Carry(b.gameObject());
  if (carried.body) {
    Log::Error("'" + b.name() + "' has more than one Rigidbody; only the first one is simulated.");
    return;
  }
  carried.body = &b;
  b.registered_ = true;
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kBodyTag);
  b.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  RebuildBody(b);
  // Colliders on the object and below now belong to this body.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true))
    if (c->registered_ && FindBody(c->transform()) != c->body_) Reattach(*c);
}

std::vector<Collider*> PhysicsWorld::Withdraw(Rigidbody& b, bool live) {
  b.registered_ = false;
  SwapRemove(bodies_, b);
  auto it = carried_.find(&b.gameObject());
  it->second.body = nullptr;
  Release(it, live);
  if (b.inWorld_) world_->removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  b.body_->setCollisionShape(nullptr);
  b.ownShape_.reset();
  std::vector<Collider*> riders;
  riders.swap(b.parts_);
  for (Collider* p : riders) p->body_ = nullptr;  // already out of the body's shape
  for (Collider* c : own_)
    if (c->body_ == &b) riders.push_back(c);
  return riders;
}

void PhysicsWorld::Remove(Rigidbody& b) {
  if (!b.registered_) return;
  b.body_->clearForces();
  // The colliders look for another body up the chain, or become static.
  for (Collider* c : Withdraw(b, true)) Reattach(*c);
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.object_) {
    DropObject(c, false);
  } else if (Rigidbody* body = c.body_) {
    std::erase(body->parts_, &c);
    if (body->inWorld_) world_->removeRigidBody(body->body_.get());
    body->inWorld_ = false;
    body->body_->setCollisionShape(nullptr);
    body->ownShape_.reset();
  }
  std::erase_if(touching_, [&c](const TriggerPair& p) { return p.a == &c || p.b == &c; });
  c.shape_.reset();
  c.body_ = nullptr;
  c.registered_ = false;
  ++c.epoch_;
}

void PhysicsWorld::Forget(Rigidbody& b) {
  if (!b.registered_) return;
  for (Collider* c : Withdraw(b, false)) c->body_ = nullptr;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  if (!b.registered_) return;
  btRigidBody& rb = *b.body_;
  if (b.inWorld_) world_->removeRigidBody(&rb);
  b.inWorld_ = false;
  b.shapeScale_ = Abs(b.transform().lossyScale());

  const auto& parts = b.parts_;
  std::unique_ptr<btCollisionShape> own;
  btCollisionShape* shape = nullptr;
  if (parts.empty()) {
    b.comLocal_ = Vector3::zero;
    own = std::make_unique<btEmptyShape>();
    shape = own.get();
  } else if (parts.size() == 1) {
    b.comLocal_ = parts[0]->center_;
    shape = parts[0]->shape_.get();
  } else {
    Vector3 sum;
    for (const Collider* p : parts) sum = sum + p->center_;
    b.comLocal_ = sum / static_cast<float>(parts.size());
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    for (const Collider* p : parts) {
      btTransform offset(btQuaternion::getIdentity(), ToBt(Vector3::Scale(p->center_ - b.comLocal_, b.shapeScale_)));
      compound->addChildShape(offset, p->shape_.get());
    }
    shape = compound.get();
    own = std::move(compound);
  }
  rb.setCollisionShape(shape);
  b.ownShape_ = std::move(own);
  ApplySettings(b);

  const Transform& t = b.transform();
  btTransform pose = BodyPose(b, t.position(), t.rotation());
  rb.setCenterOfMassTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  b.seenStamp_ = t.changeStamp();
  world_->addRigidBody(&rb, kAllGroups, kAllGroups);
  b.inWorld_ = true;
}

void PhysicsWorld::RescaleBody(Rigidbody& b, const Vector3& scale) {
  // New part shapes first; the old ones stay alive until the body has let go of them.
  std::vector<std::unique_ptr<btCollisionShape>> old;
  for (Collider* p : b.parts_) {
    p->shapeScale_ = scale;
    old.push_back(std::move(p->shape_));
    p->shape_ = p->MakeShape(scale);
  }
  RebuildBody(b);
}

void PhysicsWorld::ApplySettings(Rigidbody& b) {
  btRigidBody& rb = *b.body_;
  const btCollisionShape* shape = rb.getCollisionShape();
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.isKinematic_) {
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (!shape || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
      // A body without colliders turns like a solid ball of radius 0.5.
      inertia.setValue(0.1f, 0.1f, 0.1f);
      inertia *= b.mass_;
    } else {
      shape->calculateLocalInertia(b.mass_, inertia);
    }
    rb.setMassProps(b.mass_, inertia);
    rb.setCollisionFlags(flags);
    if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
  }
  rb.updateInertiaTensor();

  bool gravity = b.useGravity_ && !b.isKinematic_;
  rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));

  RigidbodyConstraints k = b.constraints_;
  auto free = [k](RigidbodyConstraints flag) { return HasFlag(k, flag) ? 0.0f : 1.0f; };
  rb.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                               free(RigidbodyConstraints::FreezePositionZ)));
  rb.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                free(RigidbodyConstraints::FreezeRotationY),
                                free(RigidbodyConstraints::FreezeRotationZ)));

  if (b.collisionMode_ == CollisionDetectionMode::Discrete || !shape) {
    rb.setCcdMotionThreshold(0.0f);
    rb.setCcdSweptSphereRadius(0.0f);
  } else {
    // Sweep once the body moves more than its thinnest half-extent in a step.
    btVector3 mn, mx;
    shape->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 half = (mx - mn) * 0.5f;
    btScalar thin = std::max<btScalar>(half[half.minAxis()], 0.01f);
    rb.setCcdMotionThreshold(thin);
    rb.setCcdSweptSphereRadius(thin * 0.9f);
  }
  rb.setSleepingThresholds(0.1f, 0.1f);
  ApplyDamping(b);
}

void PhysicsWorld::ApplyDamping(Rigidbody& b) {
  // Bullet scales velocity by (1 - d)^dt per step; this d makes that 1 / (1 + drag * dt).
  float dt = dampingStep_ > 0.0f ? dampingStep_ : Time::fixedDeltaTime();
  auto damping = [dt](float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt); };
  b.body_->setDamping(damping(b.drag_), damping(b.angularDrag_));
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones must fall the new way when they wake.
  for (Rigidbody* b : bodies_)
    if (b->useGravity_ && !b->isKinematic_) b->body_->setGravity(ToBt(gravity));
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore) {
  uint32_t bitA = 1u << a;
  uint32_t bitB = 1u << b;
  auto& rowA = ignored_[static_cast<size_t>(a)];
  auto& rowB = ignored_[static_cast<size_t>(b)];
  rowA = ignore ? rowA | bitB : rowA & ~bitB;
  rowB = ignore ? rowB | bitA : rowB & ~bitA;
}

// ---- Sync and step

void PhysicsWorld::PlaceBody(Rigidbody& b, const btTransform& pose) {
  btRigidBody& rb = *b.body_;
  if (b.isKinematic_) {
    // The previous pose stays as the interpolation pose, so Bullet derives the body's velocity.
    rb.setWorldTransform(pose);
  } else {
    rb.setCenterOfMassTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.activate();
  }
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
  const Transform& t = b.transform();
  if (t.changeStamp() == b.seenStamp_) return;
  b.seenStamp_ = t.changeStamp();
  Vector3 scale = Abs(t.lossyScale());
  if (scale != b.shapeScale_) {
    RescaleBody(b, scale);
    return;
  }
  PlaceBody(b, BodyPose(b, t.position(), t.rotation()));
  world_->updateSingleAabb(b.body_.get());
}

void PhysicsWorld::SyncOwn(size_t slot) {
  OwnSync& entry = ownSync_[slot];
  const Transform& t = *entry.transform;
  if (t.changeStamp() == entry.seen) return;
  entry.seen = t.changeStamp();
  Collider* c = own_[slot];
  // A new scale needs a new shape; a new parent may mean another body.
  if (Abs(t.lossyScale()) != c->shapeScale_ || FindBody(t) != c->body_) {
    rebuildScratch_.push_back(c);
    return;
  }
  c->object_->setWorldTransform(ColliderPose(*c));
  world_->updateSingleAabb(c->object_.get());
}

void PhysicsWorld::Sync() {
  std::span<Transform* const> moved = Transform::moved();
  if (moved.empty()) return;
  // Bodies first, then own objects, each in slot order, as a walk over everything would: Bullet's
  // broadphase is then updated in the same sequence however few objects moved.
  bodySlots_.clear();
  ownSlots_.clear();
  if (moved.size() * 4 < bodies_.size() + own_.size()) {
    for (const Transform* t : moved) {
      auto it = carried_.find(&t->gameObject());
      if (it == carried_.end()) continue;
      if (it->second.body) bodySlots_.push_back(it->second.body->slot_);
      for (const Collider* c : it->second.own) ownSlots_.push_back(c->slot_);
    }
    std::sort(bodySlots_.begin(), bodySlots_.end());
    std::sort(ownSlots_.begin(), ownSlots_.end());
  } else {
    bodySlots_.resize(bodies_.size());
    std::iota(bodySlots_.begin(), bodySlots_.end(), 0);
    ownSlots_.resize(own_.size());
    std::iota(ownSlots_.begin(), ownSlots_.end(), 0);
  }
  Transform::ClearMoved();

  for (int slot : bodySlots_) SyncBody(*bodies_[static_cast<size_t>(slot)]);
  rebuildScratch_.clear();
  for (int slot : ownSlots_) SyncOwn(static_cast<size_t>(slot));
  for (Collider* c : rebuildScratch_) Reattach(*c);
}

void PhysicsWorld::ApplyMoves() {
  for (Rigidbody* b : bodies_) {
    if (!b->movePosition_ && !b->moveRotation_) continue;
    const Transform& t = b->transform();
    Vector3 position = b->movePosition_ ? b->pendingPosition_ : t.position();
    Quaternion rotation = b->moveRotation_ ? b->pendingRotation_ : t.rotation();
    PlaceBody(*b, BodyPose(*b, position, rotation));
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* b : bodies_) {
    bool moved = b->movePosition_ || b->moveRotation_;
    b->movePosition_ = b->moveRotation_ = false;
    if (b->isKinematic_ ? moved : b->body_->isActive()) BodyToTransform(*b);
    if (!b->isKinematic_) b->ClampAngularVelocity();
  }
  // Writing a parent moves its children: bodies below another body are written again.
  for (int pass = 0; pass < 4; ++pass) {
    bool again = false;
    for (Rigidbody* b : bodies_) {
      if (b->isKinematic_ || !b->body_->isActive() || b->transform().changeStamp() == b->seenStamp_) continue;
      BodyToTransform(*b);
      again = true;
    }
    if (!again) break;
  }
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  Sync();
  ApplyMoves();
  if (dt != dampingStep_) {
    dampingStep_ = dt;
    for (Rigidbody* b : bodies_) ApplyDamping(*b);
  }
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  Sync();
  UpdateTriggers();
}

void PhysicsWorld::Reset() {
  // The scene reset has taken every component out already; anything left goes silently.
  touching_.clear();
  current_.clear();
  events_.clear();
  for (Collider* c : own_) {
    world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
  }
  for (Rigidbody* b : bodies_) {
    if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    b->inWorld_ = b->registered_ = false;
    b->slot_ = -1;
    for (Collider* p : b->parts_) {
      p->registered_ = false;
      ++p->epoch_;
      p->shape_.reset();
      p->body_ = nullptr;
    }
    b->parts_.clear();
    b->body_->setCollisionShape(nullptr);
    b->ownShape_.reset();
  }
  for (Collider* c : own_) {
    c->registered_ = false;
    ++c->epoch_;
    c->slot_ = -1;
    c->shape_.reset();
    c->body_ = nullptr;
  }
  own_.clear();
  ownSync_.clear();
  bodies_.clear();
  carried_.clear();
  Transform::ClearMoved();

  DestroyBullet();
  gravity_ = Vector3(0.0f, -9.81f, 0.0f);
  ignored_.fill(0);
  queriesHitTriggers_ = true;
  dampingStep_ = 0.0f;
  CreateBullet();
}

}  // namespace engine::detail
