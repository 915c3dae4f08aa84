#pragma once
// The game's input on the phone: reads finger 0 late in each frame (so the runner steers by the drag
// of the previous frame). On the desktop the engine makes the left mouse button finger 0, and
// headless runs feed scripted touches, so this one processor serves every run.

#include "game/core/input/InputProcessor.h"

namespace Main::InputModule {

class MobileInputProcessor : public InputProcessor {
 public:
  void LateUpdate() override;

 private:
  engine::Vector2 touchStartPosition;
};

}  // namespace Main::InputModule
