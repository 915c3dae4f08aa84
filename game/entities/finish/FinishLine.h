#pragma once
// The finish line at the end of the runway.

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/entities/Entity.h"

namespace Main::CoreModule {

/// The line where the stack is sold; one per level at most.
class FinishLine : public Entity {
 public:
  /// The level's finish line, null while it has none.
  static inline FinishLine* Instance = nullptr;

  /// World z of the line.
  float ZPosition() const { return transform().position().z; }
  /// Where a treat delivered at this step flies to (steps come with the line's template).
  engine::Transform* GetDeliveryTarget(int32_t stepID) const {
    (void)stepID;
    return nullptr;
  }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

}  // namespace Main::CoreModule
