/*
 * Maps build indices to builder functions and swaps scenes. A load request only stores an index;
 * ProcessPendingLoad later passes it to LoadSceneNow, which unloads the old scene, runs the new
 * builder and raises sceneLoaded.
 */
#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
struct Registered {
  std::string name;
  SceneManager::Builder builder;
};
std::map<int, Registered>& registry() {
  static std::map<int, Registered> r;
  return r;
}
int g_pending = -1;
}  // namespace

void SceneManager::RegisterScene(int buildIndex, std::string name, Builder builder) {
  registry()[buildIndex] = Registered{std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int buildIndex) { return registry().count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
    return;
  }
  g_pending = buildIndex;
}

Scene SceneManager::GetActiveScene() {
  int index = detail::World::Get().activeScene();
  auto it = registry().find(index);
  // An active index with no registration yields an empty name.
  return Scene{index, it != registry().end() ? it->second.name : std::string()};
}

int SceneManager::pendingScene() { return g_pending; }

bool SceneManager::ProcessPendingLoad() {
  if (g_pending < 0) return false;
  int index = g_pending;
  // Cleared before loading, so a request made by the builder or a sceneLoaded listener survives
  // for the next call.
  g_pending = -1;
  LoadSceneNow(index);
  return true;
}

void SceneManager::CancelPendingLoad() { g_pending = -1; }

void SceneManager::LoadSceneNow(int buildIndex) {
  auto it = registry().find(buildIndex);
  if (it == registry().end()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
    return;
  }
  detail::World& world = detail::World::Get();
  world.UnloadScene();
  world.SetActiveScene(buildIndex);
  detail::Clock::MarkLevelLoaded();
  {
    // This scope must close before sceneLoaded is raised, so that listeners find the objects
    // already awake.
    detail::ConstructionScope scope;
    it->second.builder();
  }
  sceneLoaded.Invoke(buildIndex);
}

}  // namespace engine
