#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

void PhysicsStep(float dt) { PhysicsWorld::Get().Step(dt); }
void PhysicsReset() { PhysicsWorld::Get().Reset(); }

}  // namespace engine::detail
