#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {

namespace {
uint64_t PairKey(const Collider& a, const Collider& b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a.GetInstanceID())) << 32) |
         static_cast<uint32_t>(b.GetInstanceID());
}
}  // namespace

void PhysicsWorld::UpdateTriggers() {
  current_.clear();
  const btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const btBroadphasePair& pair = pairs[i];
    const auto* oa = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    ObjectSide a = Describe(oa);
    ObjectSide b = Describe(ob);
    if (!(a.trigger || b.trigger) || !(a.body || b.body) || a.body == b.body || !a.detect || !b.detect) continue;
    if (LayersIgnored(a.layer, b.layer)) continue;
    // The broadphase drops pairs lazily, so stale ones are common: check the current bounds first.
    if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                              pair.m_pProxy1->m_aabbMax))
      continue;
    ForEachPart(oa, [&](const ShapePart& pa) {
      ForEachPart(ob, [&](const ShapePart& pb) {
        if (!pa.collider->isTrigger_ && !pb.collider->isTrigger_) return;
        if (!ShapesOverlap(*pa.shape, pa.pose, *pb.shape, pb.pose)) return;
        bool aFirst = pa.collider->GetInstanceID() < pb.collider->GetInstanceID();
        Collider* lo = aFirst ? pa.collider : pb.collider;
        Collider* hi = aFirst ? pb.collider : pa.collider;
        current_.push_back({PairKey(*lo, *hi), lo, hi, false});
      });
    });
  }
  std::sort(current_.begin(), current_.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });

  events_.clear();
  size_t i = 0, j = 0;
  auto event = [this](const TriggerPair& p, TriggerPhase phase) {
    events_.push_back({p, p.a->epoch_, p.b->epoch_, phase});
  };
  while (i < touching_.size() || j < current_.size()) {
    if (j == current_.size() || (i < touching_.size() && touching_[i].key < current_[j].key)) {
      const TriggerPair& gone = touching_[i++];
      if (gone.entered) event(gone, TriggerPhase::Exit);
    } else if (i == touching_.size() || current_[j].key < touching_[i].key) {
      event(current_[j++], TriggerPhase::Enter);
    } else {
      bool entered = touching_[i++].entered;
      current_[j].entered = entered;
      event(current_[j++], entered ? TriggerPhase::Stay : TriggerPhase::Enter);
    }
  }
  touching_.swap(current_);
  DeliverEvents();
}

void PhysicsWorld::DeliverEvents() {
  // Callbacks may disable, destroy or create colliders; an event whose collider left (and so has
  // had its exit, or never heard of the pair) is dropped.
  for (size_t k = 0; k < events_.size(); ++k) {
    TriggerEvent e = events_[k];
    if (!Current(e.pair.a, e.epochA) || !Current(e.pair.b, e.epochB)) continue;
    if (e.phase == TriggerPhase::Enter) {
      auto it = std::lower_bound(touching_.begin(), touching_.end(), e.pair.key,
                                 [](const TriggerPair& p, uint64_t key) { return p.key < key; });
      if (it != touching_.end() && it->key == e.pair.key) it->entered = true;
    }
    Send(*e.pair.a, nullptr, *e.pair.b, e.phase);
    if (!Current(e.pair.a, e.epochA) || !Current(e.pair.b, e.epochB)) continue;
    Send(*e.pair.b, nullptr, *e.pair.a, e.phase);
  }
  events_.clear();
}

void PhysicsWorld::ExitAll(Collider& c, GameObject* bodyObject) {
  std::vector<TriggerPair> gone;
  std::erase_if(touching_, [&](const TriggerPair& p) {
    if (p.a != &c && p.b != &c) return false;
    gone.push_back(p);
    return true;
  });
  for (const TriggerPair& p : gone) {
    if (!p.entered) continue;
    Collider& other = p.a == &c ? *p.b : *p.a;
    uint32_t otherEpoch = other.epoch_;
    bool leavingFirst = p.a == &c;
    if (leavingFirst) Send(c, bodyObject, other, TriggerPhase::Exit);
    if (Current(&other, otherEpoch)) Send(other, nullptr, c, TriggerPhase::Exit);
    if (!leavingFirst) Send(c, bodyObject, other, TriggerPhase::Exit);
  }
}

void PhysicsWorld::Send(Collider& self, GameObject* bodyObject, Collider& other, TriggerPhase phase) {
  GameObject& own = self.gameObject();
  if (!bodyObject && self.body_ && &self.body_->gameObject() != &own) bodyObject = &self.body_->gameObject();
  SendToObject(own, other, phase);
  if (bodyObject && bodyObject->alive()) SendToObject(*bodyObject, other, phase);
}

void PhysicsWorld::SendToObject(GameObject& target, Collider& other, TriggerPhase phase) {
  if (deliveryDepth_ == receivers_.size()) receivers_.emplace_back();
  std::vector<Component*>& receivers = receivers_[deliveryDepth_++];
  receivers.clear();
  for (const auto& component : target.components()) receivers.push_back(component.get());
  for (Component* component : receivers) {
    if (!component->alive()) continue;
    switch (phase) {
      case TriggerPhase::Enter: component->OnTriggerEnter(other); break;
      case TriggerPhase::Stay: component->OnTriggerStay(other); break;
      case TriggerPhase::Exit: component->OnTriggerExit(other); break;
    }
  }
  --deliveryDepth_;
}

}  // namespace engine::detail
