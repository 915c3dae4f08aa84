#pragma once
// The two motions that collectables and coins share: a free fall onto the runway (lost for good below
// y = -20) and the flight onto the line from the runner to the front of its stack.

#include <array>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Main::CoreModule::LooseMotion {

enum class FallResult { Falling, Landed, Lost };

/// One frame of fall: gravity × 1.5, the horizontal move, a thin landing probe against the runway
/// mask (landing puts the item at y = 0), then the vertical move; below -20 the item drops 100 further.
FallResult Fall(engine::Transform& t, engine::Vector3& velocity, std::array<engine::Collider*, 1>& buffer,
                int runwayLayerMask, float dt);

/// Where a flying item heads this frame: the point of the runner-to-front line at its depth, at
/// height 0, less its first child's local offset. The item's own position without a runner.
engine::Vector3 FlightTarget(const engine::Transform& t);

}  // namespace Main::CoreModule::LooseMotion
