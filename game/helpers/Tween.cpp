/*
 * Drives a callback by game time, one call a frame.
 */
#include "game/helpers/Tween.h"

#include "engine/core/Time.h"

namespace Main {

engine::Routine Tween(float duration, std::function<void(float)> apply) {
  const float start = engine::Time::time();
  // A zero duration divides 0 by 0; the NaN fails the test, leaving only the final call.
  for (float p; (p = (engine::Time::time() - start) / duration) < 1.0f; co_await engine::NextFrame()) apply(p);
  apply(1.0f);
}

}  // namespace Main
