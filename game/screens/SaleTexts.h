#pragma once
// What the sale texts of the finish share: the money text they write, the canvas point over a world
// point, and the short swell of a label that has just changed.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Main::UIModule {

/// "$ " and the amount with two decimals and no digit forced before the point: 0.5 reads "$ .50".
std::string MoneyText(float amount);

/// Canvas units, from the canvas's bottom-left corner, of a world point as the main camera sees it;
/// the origin without a main camera or canvas.
engine::Vector2 CanvasPointOf(const engine::Vector3& world, const engine::RectTransform* canvas);

/// Uniform scale 1 + amplitude × sin(π × elapsed / duration), so it swells once and comes back to 1.
engine::Routine ScalePulse(engine::Ref<engine::Transform> target, float duration, float amplitude);

}  // namespace Main::UIModule
