#pragma once
// Raw events that backends (window, touch screen, input script) push; the frame loop applies them in
// order at the start of the next frame. Main thread only. Positions in pixels from the bottom left.

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine::InputFeed {

/// A repeated press of a button already down (or release of one up) is ignored.
void MouseButton(int button, bool down);
void MouseMove(Vector2 position);
void MouseScroll(Vector2 delta);
/// Auto-repeat presses of a held key are ignored.
void Key(KeyCode key, bool down);
/// A down for a finger already down moves it; moves and ups of unknown fingers are ignored.
void TouchDown(int fingerId, Vector2 position);
void TouchMove(int fingerId, Vector2 position);
void TouchUp(int fingerId);
void TouchCancel(int fingerId);
/// The window gained or lost focus; behaviours hear OnApplicationFocus when it changes.
void Focus(bool focused);

}  // namespace engine::InputFeed
