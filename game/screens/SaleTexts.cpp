/*
 * Provides three stateless helpers for sale labels: one formats an amount, one maps a world point
 * to the canvas, and one animates a brief swell.
 */
#include "game/screens/SaleTexts.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/helpers/NumberFormat.h"
#include "game/helpers/Tween.h"

namespace Main::UIModule {

std::string MoneyText(float amount) { return "$ " + FormatFloat(amount, "#.00"); }

engine::Vector2 CanvasPointOf(const engine::Vector3& world, const engine::RectTransform* canvas) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !canvas) return engine::Vector2(0, 0);
  const engine::Vector3 pixel = camera->WorldToScreenPoint(world);
  const engine::Rect size = canvas->rect();
  // The pixel becomes a fraction of the screen and then of the canvas: pixel 270 on a 1080-wide
  // screen is a quarter, so 250 on a canvas 1000 wide.
  return engine::Vector2(pixel.x / static_cast<float>(engine::Screen::width()) * size.width,
                         pixel.y / static_cast<float>(engine::Screen::height()) * size.height);
}

engine::Routine ScalePulse(engine::Ref<engine::Transform> target, float duration, float amplitude) {
  engine::Routine swell = Tween(duration, [target, amplitude](float p) {
    // The target may be destroyed while the routine runs, so it is tested on each step. With
    // amplitude 0.2 the scale peaks at 1.2 halfway through.
    if (target) target->SetLocalScale(engine::Vector3::one * (1.0f + amplitude * std::sin(engine::Mathf::PI * p)));
  });
  co_await std::move(swell);
  if (target) target->SetLocalScale(engine::Vector3::one);
}

}  // namespace Main::UIModule
