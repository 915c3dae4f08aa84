#pragma once
// Put on the level's input object: adds the touch processor when it wakes, so there is one input path
// per run whatever the platform.

#include "engine/scene/Component.h"

namespace Main::InputModule {

class InputProcessorInitializer : public engine::Behaviour {
 public:
  void Awake() override;
};

}  // namespace Main::InputModule
