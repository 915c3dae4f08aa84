#pragma once
// This frame's touches, mouse and keys, as the frame loop applied them at the frame's start.
// Positions are in pixels from the bottom-left corner of the screen.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame. A touch that Ended or was Canceled is gone the next frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 deltaPosition;
  /// Seconds since this touch last began or moved.
  float deltaTime = 0.0f;
  TouchPhase phase = TouchPhase::Began;
  /// Quick taps in the same place count up: 2 for the second tap of a double tap.
  int tapCount = 1;
};

class Input {
 public:
  static int touchCount();
  /// The i-th touch in order of beginning; out of range is logged and gives a Canceled touch of finger -1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  /// Button 0 is the left (primary) button, 1 the right, 2 the middle.
  static bool GetMouseButton(int button);
  /// True only in the frame the button went down (a press and release within one frame span two frames).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// z is always 0.
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  /// Whether finger 0 also drives mouse button 0 and the mouse position (on by default).
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool simulate);
  /// Whether the left mouse button also acts as finger 0 (the desktop window turns it on).
  static bool mouseAsTouch();
  static void SetMouseAsTouch(bool enabled);
};

}  // namespace engine
