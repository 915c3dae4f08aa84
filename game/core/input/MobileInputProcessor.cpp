/*
 * Follows finger 0 through press, drag and release, publishing one drag record per frame. A press
 * that is refused leaves touchValid false, so the rest of that touch is treated as no touch.
 */
#include "game/core/input/MobileInputProcessor.h"

#include "engine/input/Input.h"

namespace Main::InputModule {

void MobileInputProcessor::LateUpdate() {
  const engine::Touch* master = nullptr;
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.fingerId == 0) {
      master = &t;
      break;
    }
  }
  if (master && master->phase == engine::TouchPhase::Began) {
    if (!IsPointerOverUIObject(master->position) && LevelLoadedLongEnough()) {
      const engine::Vector2 position = master->position;
      touchValid = true;
      touchStartPosition = position;
      RegisterInput({}, {});
      ProcessInput();
      // Raised after ProcessInput, so listeners already read the new touch as active with zero
      // total drag.
      ScreenTouch.Invoke(position);
      return;
    }
  } else if (master && master->phase != engine::TouchPhase::Ended && master->phase != engine::TouchPhase::Canceled &&
             touchValid) {
    RegisterInput(master->deltaPosition, master->position - touchStartPosition);
    ProcessInput();
    return;
  }
  RegisterInput({}, {});
  touchValid = false;
  ProcessInput();
}

}  // namespace Main::InputModule
