#pragma once
// Driving a screen through the frame loop as a player would: waiting for something to show, and a
// tap on a button through the event system.

#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace screenstest {

/// Frames until done() holds (at most a minute); the game time it held at, or none.
inline std::optional<double> RunUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1800; ++i) {
    if (done()) return engine::Time::timeAsDouble();
    engine::Engine::RunFrame();
  }
  return std::nullopt;
}

/// A press and release on the middle of go's rectangle, a frame each.
inline void Tap(const engine::GameObject& go) {
  engine::Canvas::ForceUpdateCanvases();
  engine::InputFeed::TouchDown(0, go.GetComponent<engine::RectTransform>()->ScreenRect().center());
  engine::Engine::RunFrame();
  engine::InputFeed::TouchUp(0);
  engine::Engine::RunFrame();
}

}  // namespace screenstest
