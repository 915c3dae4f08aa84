/*
 * Implements game objects, components and behaviours mostly as forwards to two singletons: the
 * world, which handles creation, attachment, activation and destruction, and the scheduler, which
 * runs a behaviour's routines. Each object shares a small liveness record with its references, so
 * a reference may outlive the object and then read null. The lookups walk the world's object list
 * in its own order and pass over objects that are dead or waiting to be destroyed.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

// ---- Object

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()), id_(g_nextInstanceId++) { handle_->object = this; }

Object::~Object() {
  // The record is shared, so it can outlast this object; clearing it here is what turns the
  // remaining references null.
  handle_->alive = false;
  handle_->object = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
  if (obj) detail::World::Get().RequestDestroy(*obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj) detail::World::Get().DestroyImmediate(*obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
  // A component stands for its game object. Null fails both casts, so it is ignored.
  if (auto* go = dynamic_cast<GameObject*>(obj)) detail::World::Get().MarkPersistent(*go);
  else if (auto* c = dynamic_cast<Component*>(obj)) detail::World::Get().MarkPersistent(c->gameObject());
}

// ---- Component and Behaviour

void Component::SetEnabled(bool enabled) { detail::World::Get().SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Scheduler entries point back at their owner by raw pointer, so they must let go before the
// behaviour's memory does.
Behaviour::~Behaviour() { detail::Scheduler::Get().StopAll(*this); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  // The routine has not run at all yet, as it starts suspended; refusing it here just destroys it,
  // and the caller gets an empty Coroutine.
  if (!gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive.");
    return {};
  }
  return detail::Scheduler::Get().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) { detail::Scheduler::Get().Stop(*this, routine.id); }

void Behaviour::StopAllCoroutines() { detail::Scheduler::Get().StopAll(*this); }

// ---- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  // The transform skips Attach: it goes straight into the empty list, which keeps it first, and
  // its owner and awoken flag are set by hand. components_ owns it; transform_ is only a shortcut.
  transform_ = new Transform();
  components_.emplace_back(transform_);
  transform_->gameObject_ = this;
  transform_->awoken_ = true;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return detail::World::Get().CreateGameObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder, bool isBehaviour) {
  detail::World::Get().Attach(*this, std::move(component), executionOrder, isBehaviour);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be between 0 and 31; '" + name_ + "' keeps layer " + std::to_string(layer_) + ".");
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) { detail::World::Get().SetActive(*this, active); }

int GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  // Only the root's flag counts, so a child of a kept root reports -1 too. Otherwise the answer is
  // this object's own scene, not the root's.
  return t->gameObject().dontDestroyOnLoad_ ? -1 : scene_;
}

GameObject* GameObject::Find(std::string_view name) {
  std::string_view first = name;
  std::string_view rest;
  // "A/B/C" splits into first "A" and rest "B/C". Without a slash rest stays empty and the whole
  // name is compared.
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    first = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  for (const auto& o : detail::World::Get().objects()) {
    if (!o->alive() || o->destroyPending_) continue;
    if (!rest.empty()) {
      // Several roots may share a name, so a root without an active match below it does not end
      // the search.
      if (o->transform_->parent() || o->name_ != first) continue;
      Transform* t = o->transform_->Find(rest);
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
      continue;
    }
    if (o->activeInHierarchy_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& o : detail::World::Get().objects())
    if (o->alive() && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& o : detail::World::Get().objects())
    if (o->alive() && !o->destroyPending_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

}  // namespace engine
