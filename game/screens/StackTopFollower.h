#pragma once
// Keeps its object a fixed offset above the front of the runner's stack, so a world text rides along
// with the treats being sold.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Main::UIModule {

class StackTopFollower : public engine::Behaviour {
 public:
  engine::Vector3 offset{0.0f, 3.0f, 0.0f};

  /// After the runner has moved and laid out its stack for the frame.
  void LateUpdate() override;
};

}  // namespace Main::UIModule
