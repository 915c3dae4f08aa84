#pragma once
// How much each change of a treat adds to its value in the current level, scaled by the treat-value
// upgrade. One per level scene; the scale is refreshed on every game-state announcement, so an upgrade
// bought on the pre-game screen counts from the start of the run.

#include "engine/scene/Component.h"
#include "game/content/economy/TaskType.h"
#include "game/core/GameController.h"

namespace Main::CoreModule {

class ActionsValueTable : public engine::Behaviour {
 public:
  /// The table of the current level; null until one wakes and after it is destroyed.
  static inline ActionsValueTable* Instance = nullptr;

  float multiplier = 1.0f;

  /// multiplier for a mold or juice, twice it for freezing, three times it for the other changes;
  /// 0 (logged) for a value that names no task.
  float GetActionValue(TaskType task) const;

  ActionsValueTable();
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStateUpdated(GameState state);
};

}  // namespace Main::CoreModule
