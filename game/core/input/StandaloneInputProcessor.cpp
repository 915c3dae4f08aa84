/*
 * Derives the drag record from mouse button 0 by differencing positions between frames, and
 * publishes it once at the end of each update.
 */
#include "game/core/input/StandaloneInputProcessor.h"

#include "engine/input/Input.h"

namespace Main::InputModule {

void StandaloneInputProcessor::Update() {
  const engine::Vector3 mouse3 = engine::Input::mousePosition();
  const engine::Vector2 mouse(mouse3.x, mouse3.y);
  if (engine::Input::GetMouseButtonDown(0)) {
    if (!IsPointerOverUIObject(mouse) && LevelLoadedLongEnough()) {
      touchValid = true;
      lastMousePosition = startPosition = mouse;
      RegisterInput({}, {});
      ScreenTouch.Invoke(mouse);
    } else {
      lastMousePosition = {};
      RegisterInput({}, {});
      touchValid = false;
    }
  } else if (engine::Input::GetMouseButton(0) && touchValid) {
    // The delta must be taken before the last position moves on. Pressed at x = 100, then at 130
    // and 150, the deltas are 30 and 20 and the total ends at 50.
    RegisterInput(mouse - lastMousePosition, mouse - startPosition);
    lastMousePosition = mouse;
  } else {
    RegisterInput({}, {});
    lastMousePosition = startPosition = {};
    touchValid = false;
  }
  ProcessInput();
}

}  // namespace Main::InputModule
