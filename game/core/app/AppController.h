#pragma once
// Which type of level is being loaded or played, and the calls that load the level scene. Its state is
// static, so the level type survives scene loads for the whole process.

#include "engine/scene/Component.h"
#include "game/content/levels/LevelType.h"

namespace Main::CoreModule {

class AppController : public engine::Behaviour {
 public:
  /// Build index of the level scene.
  static constexpr int LevelScene = 1;

  /// LevelStandard until a VIP level is loaded; read by the level mapper and the game controller.
  static LevelType LoadedLevelType() { return loadedLevelType_; }
  static void SetLoadedLevelType(LevelType type) { loadedLevelType_ = type; }

  /// Loads the level scene as that type; a value that is no level type is logged and loads nothing.
  static void LoadLevelByType(LevelType levelType);
  static void LoadLevel();
  static void LoadVIPLevel();

  /// Sets the target frame rate to 30 (memory is not garbage collected here, so nothing to force).
  void Awake() override;

 private:
  static inline LevelType loadedLevelType_ = LevelType::LevelStandard;
};

}  // namespace Main::CoreModule
