/*
 * Owns the game objects and drives their components from creation to destruction. Attaching or
 * activating leads to Wake, which calls Awake and then OnEnable in execution order, or waits in a
 * list while construction is open. Enabling queues a behaviour for RunPendingStarts, and
 * ForEachBehaviour calls hooks only on started ones. Destroy requests queue up for
 * ProcessDestroys, which tears down whole subtrees and marks handles dead; Compact then drops the
 * pointers and frees the memory.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scheduler.h"

namespace engine::detail {

World& World::Get() {
  static World world;
  return world;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  // One counter serves objects and components, so serials follow creation order and break ties
  // between equal execution orders.
  go->serial_ = ++serial_;
  go->transform_->serial_ = go->serial_;
  go->scene_ = activeScene_;
  objects_.push_back(std::move(owned));
  if (parent) {
    // Linked directly instead of through SetParent: the local pose is kept and no activation pass
    // runs, so the active flag is copied from the parent by hand.
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    go->transform_->Changed();
  }
  return go;
}

void World::Attach(GameObject& go, std::unique_ptr<Component> component, int executionOrder, bool isBehaviour) {
  Component* c = component.get();
  c->gameObject_ = &go;
  c->serial_ = ++serial_;
  c->executionOrder_ = executionOrder;
  c->isBehaviour_ = isBehaviour;
  go.components_.push_back(std::move(component));
  if (isBehaviour) {
    auto* b = static_cast<Behaviour*>(c);
    // Keeps behaviours_ sorted by execution order, then serial. With orders 0, 0, 10 present, a
    // new 0 lands before the 10, as its serial is the highest.
    auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), b, [](const Behaviour* x, const Behaviour* y) {
      return x->executionOrder_ != y->executionOrder_ ? x->executionOrder_ < y->executionOrder_
                                                      : x->serial_ < y->serial_;
    });
    behaviours_.insert(at, b);
  }
  if (go.activeInHierarchy_ && !go.destroyPending_) {
    if (constructing()) pendingWake_.push_back(c);
    else Wake({c});
  }
}

void World::EndConstruction() {
  // Blocks nest: going from depth 2 to 1 returns here, and only the outermost end wakes the batch.
  if (--constructionDepth_ > 0 || pendingWake_.empty()) return;
  std::vector<Component*> batch;
  // Swapped out first, so components held back by a construction block opened inside Awake collect
  // in a fresh list.
  batch.swap(pendingWake_);
  Wake(std::move(batch));
}

void World::Wake(std::vector<Component*> batch) {
  std::stable_sort(batch.begin(), batch.end(), [](const Component* x, const Component* y) {
    return x->executionOrder_ != y->executionOrder_ ? x->executionOrder_ < y->executionOrder_ : x->serial_ < y->serial_;
  });
  for (Component* c : batch) {
    GameObject& go = *c->gameObject_;
    // Checked for each component, because a callback earlier in the batch may have destroyed or
    // deactivated this one.
    if (!c->alive() || c->destroyPending_ || go.destroyPending_ || !go.activeInHierarchy_) continue;
    if (!c->awoken_) {
      // Set before the call, so a nested Wake reaching the same component cannot run Awake twice.
      c->awoken_ = true;
      c->Awake();
      if (c->destroyPending_ || go.destroyPending_ || !go.activeInHierarchy_) continue;
    }
    // A disabled component still gets Awake, but not OnEnable. The second test skips one that was
    // already enabled during its own Awake.
    if (c->enabled_ && !c->enabledState_) Enable(*c);
  }
}

void World::Enable(Component& c) {
  c.enabledState_ = true;
  // Queues Start once: started_ blocks it after a later re-enable, and pendingStart_ prevents
  // duplicates while it waits.
  if (c.isBehaviour_ && !c.started_ && !c.pendingStart_) {
    c.pendingStart_ = true;
    pendingStart_.push_back(static_cast<Behaviour*>(&c));
  }
  // Listeners are attached before OnEnable and removed after OnDisable, so both callbacks run with
  // them in place.
  for (auto& l : c.listening_) l.add();
  c.OnEnable();
}

void World::Disable(Component& c) {
  // Makes repeated calls harmless, which lets the destroy and deactivate paths call this without
  // checking.
  if (!c.enabledState_) return;
  c.enabledState_ = false;
  c.OnDisable();
  for (auto& l : c.listening_) l.remove();
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  GameObject& go = *c.gameObject_;
  // Only the flag is stored here; Wake reads it once the component wakes or its object becomes
  // active.
  if (!c.awoken_ || !go.activeInHierarchy_) return;
  if (!enabled) Disable(c);
  else if (!c.destroyPending_ && !go.destroyPending_ && !c.enabledState_) Enable(c);
}

void World::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  ParentChanged(go);
}

void World::ParentChanged(GameObject& go) {
  Transform* parent = go.transform_->parent_;
  // Active in the hierarchy means active itself with an active parent, so turning on a child of an
  // inactive parent changes nothing yet.
  bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == go.activeInHierarchy_) return;

  // Only objects that are active themselves follow the change; inactive ones stay inactive.
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&go};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    changed.push_back(o);
    o->activeInHierarchy_ = now;
    const auto& kids = o->transform_->children_;
    // Pushed in reverse so the first child is popped first, giving parent-before-child order. All
    // flags are set before any callback runs.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->gameObject_->activeSelf_) stack.push_back((*it)->gameObject_);
  }

  if (!now) {
    for (GameObject* o : changed) {
      for (size_t i = 1; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        Disable(*c);
        // Deactivating the object stops its routines, whereas SetEnabled(false) on the behaviour
        // leaves them to the scheduler.
        if (c->isBehaviour_) Scheduler::Get().StopAll(*static_cast<Behaviour*>(c));
      }
    }
    return;
  }
  std::vector<Component*> batch;
  for (GameObject* o : changed)
    for (size_t i = 1; i < o->components_.size(); ++i) batch.push_back(o->components_[i].get());
  if (constructing()) pendingWake_.insert(pendingWake_.end(), batch.begin(), batch.end());
  else Wake(std::move(batch));
}

void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform_->children_) CollectSubtree(*child->gameObject_, out);
}

void World::RequestDestroy(Object& obj, double delay) {
  if (!obj.alive()) return;
  if (auto* t = dynamic_cast<Transform*>(&obj)) {
    Log::Error("Destroying the transform of '" + t->name() + "' is not allowed; destroy the object instead.");
    return;
  }
  // An immediate request marks the whole subtree now, so no further hooks or wakes reach it before
  // ProcessDestroys. A delayed target keeps running normally until it is due.
  if (delay <= 0.0) {
    if (auto* go = dynamic_cast<GameObject*>(&obj)) {
      std::vector<GameObject*> subtree;
      CollectSubtree(*go, subtree);
      for (GameObject* o : subtree) {
        o->destroyPending_ = true;
        for (auto& c : o->components_) c->destroyPending_ = true;
      }
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
      c->destroyPending_ = true;
    }
  }
  // The handle is stored next to the pointer so that liveness can be tested later without touching
  // the object.
  pendingDestroy_.push_back({obj.handle(), &obj, Time::timeAsDouble() + std::max(0.0, delay)});
}

void World::DestroyImmediate(Object& obj) {
  if (!obj.alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(&obj)) DestroyGameObjectNow(*go);
  else if (dynamic_cast<Transform*>(&obj))
    Log::Error("Destroying a transform is not allowed; destroy the object instead.");
  else if (auto* c = dynamic_cast<Component*>(&obj)) DestroyComponentNow(*c);
  Compact();
}

void World::MarkPersistent(GameObject& go) {
  Transform* t = go.transform_;
  while (t->parent_) t = t->parent_;
  t->gameObject_->dontDestroyOnLoad_ = true;
}

void World::DestroyGameObjectNow(GameObject& go) {
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  // Marked before any callback, so nothing run below can enable these components again.
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroyPending_ = true;
  }
  for (GameObject* o : subtree) {
    for (size_t i = 1; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      Disable(*c);
      if (c->isBehaviour_) Scheduler::Get().StopAll(*static_cast<Behaviour*>(c));
    }
  }
  // A second pass, so each OnDestroy runs after the whole subtree has been disabled and its
  // routines stopped.
  for (GameObject* o : subtree) {
    for (size_t i = 1; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Components that never woke get no OnDestroy. Clearing the flag first keeps a nested
      // destroy from repeating the call.
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
  // Only the link to the surviving parent needs cutting; links inside the subtree go away with it.
  if (Transform* parent = go.transform_->parent_) {
    auto& kids = parent->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), go.transform_), kids.end());
    go.transform_->parent_ = nullptr;
  }
  // Handles die last, so the objects still count as alive inside OnDisable and OnDestroy.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) c->handle()->alive = false;
    o->handle()->alive = false;
  }
  needsCompact_ = true;
}

void World::DestroyComponentNow(Component& c) {
  c.destroyPending_ = true;
  Disable(c);
  if (c.isBehaviour_) Scheduler::Get().StopAll(static_cast<Behaviour&>(c));
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
  c.handle()->alive = false;
  needsCompact_ = true;
}

void World::ProcessDestroys() {
  // Callbacks may request more destroys, which the next round picks up. After 32 rounds the rest
  // waits for the next call, so a chain that keeps feeding itself cannot hang the frame.
  for (int round = 0; round < 32 && !pendingDestroy_.empty(); ++round) {
    double now = Time::timeAsDouble();
    std::vector<PendingDestroy> due;
    // Moves entries not yet due to the front and keeps request order on both sides. The tolerance
    // absorbs rounding: a due time of 5.0000005 counts as reached at 5.0.
    auto split = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                       [now](const PendingDestroy& d) { return d.dueTime > now + 1e-6; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingDestroy_.end()));
    pendingDestroy_.erase(split, pendingDestroy_.end());
    if (due.empty()) break;
    for (PendingDestroy& d : due) {
      // Duplicate requests, or a child already destroyed with its parent, end here; d.object may
      // be freed by then, so only the handle is read.
      if (!d.handle->alive) continue;
      if (auto* go = dynamic_cast<GameObject*>(d.object)) DestroyGameObjectNow(*go);
      else if (auto* c = dynamic_cast<Component*>(d.object)) DestroyComponentNow(*c);
    }
  }
  Compact();
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  auto dead = [](const Component* c) { return !c->alive(); };
  // The raw pointer lists are purged first, because the test reads the component and the erasures
  // below free it.
  std::erase_if(behaviours_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(pendingWake_, dead);
  for (auto& o : objects_) {
    if (!o->alive()) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->alive(); });
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

void World::UnloadScene() {
  std::vector<GameObject*> roots;
  // Collects roots only, as children go with them. The persistence flag is therefore read on
  // roots, which is why MarkPersistent climbs to the top.
  for (auto& o : objects_)
    if (o->alive() && !o->transform_->parent_ && !o->dontDestroyOnLoad_) roots.push_back(o.get());
  for (GameObject* r : roots)
    if (r->alive()) DestroyGameObjectNow(*r);
  Compact();
}

void World::Reset() {
  std::vector<GameObject*> roots;
  // Unlike UnloadScene, this takes persistent roots too.
  for (auto& o : objects_)
    if (o->alive() && !o->transform_->parent_) roots.push_back(o.get());
  for (GameObject* r : roots)
    if (r->alive()) DestroyGameObjectNow(*r);
  needsCompact_ = true;
  Compact();
  objects_.clear();
  behaviours_.clear();
  pendingWake_.clear();
  pendingStart_.clear();
  pendingDestroy_.clear();
  constructionDepth_ = 0;
  activeScene_ = -1;
}

void World::RunPendingStarts() {
  // A Start that creates or enables behaviours gets them started in the same call, for up to 64
  // rounds; any left over stay queued.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), [](const Behaviour* x, const Behaviour* y) {
      return x->executionOrder_ != y->executionOrder_ ? x->executionOrder_ < y->executionOrder_
                                                      : x->serial_ < y->serial_;
    });
    // Cleared for the whole batch first: a behaviour disabled by an earlier Start is skipped
    // below, and can then be queued again when it is next enabled.
    for (Behaviour* b : batch) b->pendingStart_ = false;
    for (Behaviour* b : batch) {
      if (!b->alive() || b->started_ || !b->enabledState_ || b->destroyPending_ || !b->gameObject_->activeInHierarchy_)
        continue;
      b->started_ = true;
      b->Start();
    }
  }
}

void World::ForEachBehaviour(void (Behaviour::*hook)()) {
  // Works on a copy, since a hook that adds a behaviour inserts into behaviours_. Newcomers wait
  // for the next pass.
  std::vector<Behaviour*> snapshot = behaviours_;
  for (Behaviour* b : snapshot)
    if (b->enabledState_ && b->started_ && !b->destroyPending_) (b->*hook)();
}

template <class F>
void World::ForEachLiveComponent(bool enabledOnly, F&& call) {
  std::vector<Component*> all;  // callbacks may create or destroy objects
  for (auto& o : objects_) {
    if (!o->alive() || (enabledOnly && !o->activeInHierarchy_)) continue;
    // With enabledOnly unset, everything that has woken is included, even if disabled or on an
    // inactive object, so the quit message reaches those too.
    for (auto& c : o->components_)
      if (enabledOnly ? c->enabledState_ : c->awoken_) all.push_back(c.get());
  }
  for (Component* c : all)
    if (c->alive()) call(*c);
}

void World::BroadcastApplicationQuit() {
  ForEachLiveComponent(false, [](Component& c) { c.OnApplicationQuit(); });
}

void World::BroadcastApplicationFocus(bool focus) {
  ForEachLiveComponent(true, [focus](Component& c) { c.OnApplicationFocus(focus); });
}

void World::BroadcastApplicationPause(bool pause) {
  ForEachLiveComponent(true, [pause](Component& c) { c.OnApplicationPause(pause); });
}

}  // namespace engine::detail
