#pragma once
// The engine's registry of live objects and the lifecycle rules: waking, enabling, starting, the
// per-frame phases, deferred destruction and scene unloading. Internal to the engine.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine::detail {

class World {
 public:
  static World& Get();

  GameObject* CreateGameObject(std::string name, Transform* parent);
  void Attach(GameObject& go, std::unique_ptr<Component> component, int executionOrder, bool isBehaviour);

  /// While a template or a scene is being built, waking waits until the outermost build ends.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }

  void SetActive(GameObject& go, bool active);
  void SetEnabled(Component& c, bool enabled);
  /// Re-evaluates the hierarchy state of go's subtree after its parent changed.
  void ParentChanged(GameObject& go);

  void RequestDestroy(Object& obj, double delay);
  void DestroyImmediate(Object& obj);
  void MarkPersistent(GameObject& go);

  void RunPendingStarts();
  void ForEachBehaviour(void (Behaviour::*hook)());
  /// Destroys what is due at the end of this frame; returns whether anything was destroyed.
  void ProcessDestroys();
  /// Destroys every object not kept across loads.
  void UnloadScene();
  /// Destroys everything (OnDisable and OnDestroy run) and forgets all state.
  void Reset();
  void BroadcastApplicationQuit();
  void BroadcastApplicationFocus(bool focus);
  void BroadcastApplicationPause(bool pause);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  int activeScene() const { return activeScene_; }
  void SetActiveScene(int index) { activeScene_ = index; }

 private:
  struct PendingDestroy {
    std::shared_ptr<Handle> handle;
    Object* object;
    double dueTime;
  };

  void Wake(std::vector<Component*> batch);
  void Disable(Component& c);
  void Enable(Component& c);
  void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
  void DestroyGameObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void Compact();
  /// Calls awake components (or, with enabledOnly, enabled ones on active objects) over a snapshot.
  template <class F>
  void ForEachLiveComponent(bool enabledOnly, F&& call);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // sorted by (execution order, creation)
  std::vector<Component*> pendingWake_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
  int constructionDepth_ = 0;
  int activeScene_ = -1;
  uint64_t serial_ = 0;
  bool needsCompact_ = false;
};

/// Defers waking for the lifetime of the scope (a template or scene being built).
struct ConstructionScope {
  ConstructionScope() { World::Get().BeginConstruction(); }
  ~ConstructionScope() { World::Get().EndConstruction(); }
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine::detail
