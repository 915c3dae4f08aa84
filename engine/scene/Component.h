#pragma once
// Components attached to game objects, and behaviours: components with per-frame hooks and routines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

namespace detail {
class World;
class Scheduler;
struct RoutineEntry;
}  // namespace detail

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  bool enabled() const { return enabled_; }
  /// Enabling an awake component on an active object calls OnEnable at once, disabling calls OnDisable.
  void SetEnabled(bool enabled);
  /// Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Once, when the object is first active (after the object's template or scene is complete).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Once, for a component that was awake, after its OnDisable.
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

  /// Listens to event with a member function of this component while the component is enabled: added
  /// just before each OnEnable, removed just after each OnDisable, in the order the calls were made.
  /// One call per subscription, usually in the constructor or Awake.
  template <class... A, class T, class R, class... P>
  void ListenWhileEnabled(Event<A...>& event, R (T::*fn)(P...)) {
    T* self = static_cast<T*>(this);
    listening_.push_back({[&event, self, fn] { event.Add(self, fn); }, [&event, self, fn] { event.Remove(self, fn); }});
    if (enabledState_) listening_.back().add();
  }

 private:
  struct Listening {
    std::function<void()> add;
    std::function<void()> remove;
  };
  friend class detail::World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  uint64_t serial_ = 0;
  int executionOrder_ = 0;
  bool isBehaviour_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable called and not yet matched by OnDisable
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroyPending_ = false;
  std::vector<Listening> listening_;
};

/// Identifies a running routine for StopCoroutine.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  /// Once, before the first Update, after every component woken with it has had OnEnable.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  /// Runs the routine's first step now; later steps follow its waits. Refused on an inactive object.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

 private:
  friend class detail::Scheduler;
  std::vector<detail::RoutineEntry*> routines_;
};

}  // namespace engine
