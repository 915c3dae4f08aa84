#pragma once
// Base of the game's touch input: turns each frame's touch into the shared drag record TouchData and
// announces a valid touch-down through ScreenTouch. A touch is valid when it began outside the
// interface (and off the gold-level screen object) at least 0.04 s after the level loaded.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/input/TouchData.h"

namespace engine {
class Camera;
}

namespace Main::InputModule {

class InputProcessor : public engine::Behaviour {
 public:
  /// A frame's movement in pixels and the clock time it was registered at.
  struct FrameInput {
    FrameInput(float timeStamp, engine::Vector2 delta) : TimeStamp(timeStamp), Delta(delta) {}
    float TimeStamp;
    engine::Vector2 Delta;
  };

  /// A valid touch began, at this screen position in pixels.
  static inline engine::Event<engine::Vector2> ScreenTouch;
  /// A touch hit the gold-level screen object (physics layer 16).
  static inline engine::Event<> GoldLevelTVTouched;

  /// Shared by the whole game and not reset by a scene load; every frame rewrites it.
  static InputModule::TouchData TouchData() { return touchData_; }
  static void SetTouchData(InputModule::TouchData data) { touchData_ = data; }

  /// Appends this frame's delta (pixels) and sets the drag since touch-down.
  void RegisterInput(engine::Vector2 frameDelta, engine::Vector2 totalDelta);
  /// Drops deltas older than 0.05 s and rewrites TouchData in screen widths.
  void ProcessInput();
  /// Sum of the recent deltas over their count; a single delta (or none) is taken as it is.
  engine::Vector2 GetAverageDelta() const;
  /// Over an interface element, or on the gold-level screen object (which raises GoldLevelTVTouched).
  bool IsPointerOverUIObject(engine::Vector2 pointerPosition);

 protected:
  /// Touches this soon after a level load are ignored: they belong to the previous screen.
  static constexpr float MinTimeSinceLevelLoad = 0.04f;
  static constexpr float FrameInputWindow = 0.05f;

  engine::Camera* MainCamera();
  static bool LevelLoadedLongEnough();

  bool touchValid = false;
  std::vector<FrameInput> frameInputs;
  engine::Vector2 totalDelta;

 private:
  static inline InputModule::TouchData touchData_;
  engine::Ref<engine::Camera> _MainCamera;
};

}  // namespace Main::InputModule
