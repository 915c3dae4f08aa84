#pragma once
// The current drag as the runner steers by it: whether a valid drag is on, its recent mean movement
// per frame and its movement since touch-down, both in screen widths.

#include "engine/core/Math.h"

namespace Main::InputModule {

class TouchData {
 public:
  TouchData() = default;
  TouchData(bool isActive, engine::Vector2 frameDelta, engine::Vector2 totalDelta)
      : isActive_(isActive), frameDelta_(frameDelta), totalDelta_(totalDelta) {}

  bool IsActive() const { return isActive_; }
  /// Mean movement per registered frame over the last 0.05 s.
  engine::Vector2 FrameDelta() const { return frameDelta_; }
  engine::Vector2 TotalDelta() const { return totalDelta_; }

 private:
  bool isActive_ = false;
  engine::Vector2 frameDelta_;
  engine::Vector2 totalDelta_;
};

}  // namespace Main::InputModule
