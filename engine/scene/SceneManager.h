#pragma once
// Scenes by build index, each made by a builder function; loads happen at the end of the frame.

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct Scene {
  int buildIndex = -1;
  std::string name;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void RegisterScene(int buildIndex, std::string name, Builder builder);
  static bool HasScene(int buildIndex);
  /// Requests a load at the end of this frame; of several requests in one frame the last wins.
  static void LoadScene(int buildIndex);
  static Scene GetActiveScene();
  /// Index of the scene a load has been requested for this frame, or -1.
  static int pendingScene();

  /// Raised after a scene's objects have woken, before their Start.
  static inline Event<int> sceneLoaded;

  /// For the frame loop: unloads the current scene and builds the requested one, if any.
  static bool ProcessPendingLoad();
  /// Unloads and builds at once (start-up and tests).
  static void LoadSceneNow(int buildIndex);
  static void CancelPendingLoad();
};

}  // namespace engine
