#pragma once
// The timed ring above the stack for the shield or the magnet: shows the time left as its fill, rides
// at its slot above the treat in the hand and announces Expired when the time is up.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/content/catalogue/PowerUp.h"

namespace engine {
class MeshRenderer;
}

namespace Main::CoreModule {

class PowerUpIndicator : public engine::Behaviour {
 public:
  static inline engine::Event<PowerUp> Expired;

  // Scene settings.
  PowerUp powerUp = PowerUp::Shield;
  engine::MeshRenderer* meshRenderer = nullptr;
  /// Slot in the column of rings above the stack, 0 lowest; the runner sets it.
  int32_t position = 0;

  bool IsActive() const { return isActive_; }
  engine::MeshRenderer* MeshRenderer() const { return meshRenderer; }

  /// (Re)starts the time: full ring, placed at its slot, popping in.
  void Activate(float duration);
  void AssignPosition(int32_t positionIndex) { position = positionIndex; }

  void Update() override;

 private:
  engine::Vector3 SlotPosition() const;
  void SetFill(float amount);
  engine::Routine AppearRoutine();
  engine::Routine DisappearRoutine();

  float activationTimeStamp = 0.0f;
  float duration = 0.0f;
  bool isActive_ = false;
};

}  // namespace Main::CoreModule
