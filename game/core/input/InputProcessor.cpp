/*
 * Keeps a short history of per-frame movement and turns it into the shared drag record. A derived
 * processor sets touchValid and registers the frame's movement first, then calls ProcessInput,
 * which trims the history, averages it and publishes the result.
 */
#include "game/core/input/InputProcessor.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PhysicsLayers.h"

namespace Main::InputModule {

void InputProcessor::RegisterInput(engine::Vector2 frameDelta, engine::Vector2 totalDelta) {
  frameInputs.emplace_back(engine::Time::time(), frameDelta);
  this->totalDelta = totalDelta;
}

void InputProcessor::ProcessInput() {
  const float now = engine::Time::time();
  // Entries are appended in time order, so everything before the first fresh one is stale. With 20
  // ms frames, ages 0, 20 and 40 ms stay and 60 ms goes.
  auto stale = std::find_if(frameInputs.begin(), frameInputs.end(),
                            [now](const FrameInput& f) { return f.TimeStamp + FrameInputWindow > now; });
  frameInputs.erase(frameInputs.begin(), stale);
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  // Both axes are divided by the width, so equal pixel drags give equal values. Deltas of 10, 20
  // and 30 pixels on a 1000 pixel width average to 0.02.
  touchData_ = InputModule::TouchData(touchValid, GetAverageDelta() / width, totalDelta / width);
}

engine::Vector2 InputProcessor::GetAverageDelta() const {
  engine::Vector2 sum;
  for (const FrameInput& f : frameInputs) sum = sum + f.Delta;
  const float count = frameInputs.size() < 2 ? 1.0f : static_cast<float>(frameInputs.size());
  return sum / count;
}

bool InputProcessor::IsPointerOverUIObject(engine::Vector2 pointerPosition) {
  // Tested first, so an interface element covering the gold-level object keeps its event from
  // being raised.
  if (!engine::EventSystem::RaycastAll(pointerPosition).empty()) return true;
  engine::Camera* camera = MainCamera();
  if (!camera) return false;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(pointerPosition.x, pointerPosition.y, 0.0f));
  if (engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity,
                               CoreModule::PhysicsLayers::Mask(CoreModule::PhysicsLayers::GoldLevelTV))) {
    GoldLevelTVTouched.Invoke();
    return true;
  }
  return false;
}

engine::Camera* InputProcessor::MainCamera() {
  if (!_MainCamera) _MainCamera = engine::Camera::main();
  return _MainCamera.get();
}

bool InputProcessor::LevelLoadedLongEnough() { return engine::Time::timeSinceLevelLoad() >= MinTimeSinceLevelLoad; }

}  // namespace Main::InputModule
