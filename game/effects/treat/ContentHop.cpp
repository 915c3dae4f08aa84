/*
 * Drives the content's local pose through one tween and then sets the exact rest pose, whatever
 * spin returned last.
 */
#include "game/effects/treat/ContentHop.h"

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "game/helpers/Tween.h"

namespace Main::CoreModule {

namespace {

constexpr float HopDuration = 0.5f;
constexpr float HopHeight = 1.04f;

}  // namespace

engine::Routine HopContent(engine::Transform& content, float (*spin)(float t)) {
  co_await Tween(HopDuration, [&content, spin](float t) {
    // The end value is left to the line after the tween, so spin is not called with 1.
    if (t >= 1.0f) return;
    // Halfway, at 0.25 s, the sine is 1 and the content stands at 2.06 + 1.04 = 3.10.
    content.SetLocalPositionAndRotation(
        {0.0f, ContentRestHeight + HopHeight * std::sin(std::numbers::pi_v<float> * t), 0.0f},
        engine::Quaternion::AngleAxis(spin(t), engine::Vector3::up));
  });
  content.SetLocalPositionAndRotation({0.0f, ContentRestHeight, 0.0f}, engine::Quaternion::identity);
}

}  // namespace Main::CoreModule
