/*
 * Turns a step rate into the engine's fixed step length, 50 per second giving 0.02, and sets
 * gravity along y alone.
 */
#include "game/core/level/PhysicsTimeStep.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace Main::CoreModule {

void PhysicsTimeStep::Awake() {
  int32_t steps = stepsPerSecond;
  // Tested before the division below, which zero would turn into infinity.
  if (steps <= 0) {
    engine::Log::Warning("Physics time step: " + std::to_string(steps) + " steps per second is no rate; using 50.");
    steps = 50;
  }
  engine::Time::SetFixedDeltaTime(1.0f / static_cast<float>(steps));
  engine::Physics::SetGravity({0.0f, gravity, 0.0f});
}

}  // namespace Main::CoreModule
