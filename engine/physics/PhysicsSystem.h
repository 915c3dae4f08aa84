#pragma once
// Frame-loop entry points of the physics world. Internal to the engine.

namespace engine::detail {

/// One fixed step: sync moved transforms, simulate, write bodies back, deliver trigger contacts.
void PhysicsStep(float dt);
/// Forgets every body and contact (engine reset).
void PhysicsReset();

}  // namespace engine::detail
