#pragma once
// Mouse input for desktop testing, the same drag record from mouse button 0. The game does not add it:
// the touch processor already hears the mouse as finger 0.

#include "game/core/input/InputProcessor.h"

namespace Main::InputModule {

class StandaloneInputProcessor : public InputProcessor {
 public:
  void Update() override;

 private:
  engine::Vector2 lastMousePosition;
  engine::Vector2 startPosition;
};

}  // namespace Main::InputModule
