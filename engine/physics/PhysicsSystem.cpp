#include "engine/physics/PhysicsSystem.h"

namespace engine::detail {

void PhysicsStep(float) {}
void PhysicsReset() {}

}  // namespace engine::detail
