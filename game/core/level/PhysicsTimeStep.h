#pragma once
// Sets the fixed physics step and the gravity of the level when it wakes.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Main::CoreModule {

class PhysicsTimeStep : public engine::Behaviour {
 public:
  // Scene settings.
  /// Fixed steps per second of game time; a non-positive value is logged and 50 is used.
  int32_t stepsPerSecond = 50;
  /// Vertical gravity in units per second squared.
  float gravity = -9.81f;

  void Awake() override;
};

}  // namespace Main::CoreModule
