/*
 * Queues raw input events and turns them, once per frame, into the state that Input's queries
 * read. The InputFeed functions append to s.pending; BeginFrame clears the last frame's edges,
 * lets the script pump add its events, applies the queue in order and then rebuilds the touch view
 * and the simulated mouse button. Once a button, key or finger has made a transition, its later
 * events stay queued for the next frame. All of this state lives in the single State s, which
 * InputReset replaces.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Buttons 0 to 7 are tracked; Apply ignores other numbers and the queries answer false for them.
constexpr int kMouseButtons = 8;
// A tap this soon after the last one ended, this close to it, counts as the next tap of a series.
constexpr double kMultiTapSeconds = 0.3;
// Fraction of the shorter screen side: 54 pixels on a 1080 x 1920 screen.
constexpr float kMultiTapScreenFraction = 0.05f;

enum class EventKind { MouseButton, MouseMove, MouseScroll, Key, TouchDown, TouchMove, TouchUp, TouchCancel, Focus };

struct RawEvent {
  EventKind kind;
  int id = 0;         // button, key or finger
  bool flag = false;  // down / focused; for touches: made from the mouse
  // A position for mouse moves, touch downs and touch moves, an amount for scrolls; the other
  // kinds do not read it.
  Vector2 value;
};

struct TouchRecord {
  Touch touch;
  bool fromMouse = false;
  // Keeps BeginFrame from overwriting Began, Ended or Canceled with Moved or Stationary.
  bool transitioned = false;  // began or ended this frame
  bool moved = false;
  // Unscaled time of the frame in which the touch last began or moved; Touch::deltaTime is counted
  // from it.
  double lastChange = 0.0;
};

struct LastTap {
  int fingerId;
  double endTime;
  Vector2 position;
  int count;
};

// The held flags last across frames, while the pressed and released flags live for one frame. The
// pending queue can carry events over from one frame to the next.
struct State {
  std::vector<RawEvent> pending;
  std::vector<TouchRecord> touches;
  // Copies of the touches as the game sees them, refilled at the end of BeginFrame's touch pass.
  std::vector<Touch> touchView;
  std::vector<LastTap> lastTaps;

  std::array<bool, kMouseButtons> held{}, pressed{}, released{};
  Vector2 mousePosition;
  Vector2 scroll;
  // Finger 0 standing in for mouse button 0.
  bool simHeld = false, simPressed = false, simReleased = false;

  // 256 bits cover every value a uint8_t KeyCode can hold, so key lookups need no range check.
  std::bitset<256> keyHeld, keyPressed, keyReleased;

  bool simulateMouse = true;
  bool mouseAsTouch = false;
  // Feed-side view of the mouse, to turn it into finger 0 in event order.
  bool feedLeftHeld = false;
  // Updated as soon as a move is fed, ahead of s.mousePosition, so a finger made from the mouse
  // goes down where the pointer was at that point in the event order.
  Vector2 feedMousePosition;
};
State s;

// The pointer leads into s.touches and is good only until a touch is added or erased.
TouchRecord* FindTouch(int fingerId) {
  for (TouchRecord& r : s.touches) {
    if (r.touch.fingerId == fingerId) return &r;
  }
  return nullptr;
}

void Push(EventKind kind, int id, bool flag = false, Vector2 value = {}) {
  s.pending.push_back({kind, id, flag, value});
}

// Measures from where and when the finger's last touch was lifted to the new down. If a first tap
// ended at 2.0 s, a down close by at 2.2 s gives 2, but one at 2.4 s gives 1. The 1e-9 absorbs
// rounding when the gap is exactly the limit.
int TapCount(int fingerId, Vector2 position, double now) {
  const float near = kMultiTapScreenFraction * static_cast<float>(std::min(Screen::width(), Screen::height()));
  for (const LastTap& t : s.lastTaps) {
    if (t.fingerId == fingerId && now - t.endTime <= kMultiTapSeconds + 1e-9 &&
        Vector2::Distance(t.position, position) <= near) {
      return t.count + 1;
    }
  }
  return 1;
}

// Keeps at most one entry per finger, so TapCount finds only the latest. Canceled touches do not
// come through here and leave the earlier entry in place.
void RememberTap(const Touch& touch, double now) {
  std::erase_if(s.lastTaps, [&](const LastTap& t) { return t.fingerId == touch.fingerId; });
  s.lastTaps.push_back({touch.fingerId, now, touch.position, touch.tapCount});
}

// Returns false and leaves the edge flags alone when the state does not change. That is what makes
// auto-repeat presses harmless: they neither raise a new edge nor hold back the control's later
// events.
bool SetButton(bool& held, bool& pressed, bool& released, bool down) {
  if (held == down) return false;
  held = down;
  (down ? pressed : released) = true;
  return true;
}

// Applies one event; true when it was a transition (press, release, touch begin or end), after which
// that control's later events wait for the next frame so no edge is lost.
bool Apply(const RawEvent& e, double now, int& focusChange) {
  switch (e.kind) {
    case EventKind::MouseButton:
      // The id indexes plain arrays below, so it must be checked first.
      if (e.id < 0 || e.id >= kMouseButtons) return false;
      return SetButton(s.held[e.id], s.pressed[e.id], s.released[e.id], e.flag);
    case EventKind::MouseMove: s.mousePosition = e.value; return false;
    case EventKind::MouseScroll: s.scroll = s.scroll + e.value; return false;
    case EventKind::Key: {
      // A bitset element cannot bind to a bool reference, so the bits are copied out, passed to
      // SetButton and written back.
      bool held = s.keyHeld[e.id], pressed = s.keyPressed[e.id], released = s.keyReleased[e.id];
      bool changed = SetButton(held, pressed, released, e.flag);
      s.keyHeld[e.id] = held;
      s.keyPressed[e.id] = pressed;
      s.keyReleased[e.id] = released;
      return changed;
    }
    case EventKind::TouchDown:
    case EventKind::TouchMove: {
      TouchRecord* r = FindTouch(e.id);
      // A down for a finger already on the screen skips this branch and is treated as a move, with
      // no second Began.
      if (!r && e.kind == EventKind::TouchDown) {
        TouchRecord added;
        added.touch.fingerId = e.id;
        added.touch.position = e.value;
        added.touch.phase = TouchPhase::Began;
        added.touch.tapCount = TapCount(e.id, e.value, now);
        added.fromMouse = e.flag;
        added.transitioned = true;
        added.lastChange = now;
        s.touches.push_back(added);
        return true;
      }
      if (!r) return false;
      // Several moves in one frame add up: x going 10, 14, 20 gives a delta of 10. A finger that
      // goes out and returns to its start has a zero delta but still counts as moved.
      r->touch.deltaPosition = r->touch.deltaPosition + (e.value - r->touch.position);
      r->moved = r->moved || e.value != r->touch.position;
      r->touch.position = e.value;
      return false;
    }
    case EventKind::TouchUp:
    case EventKind::TouchCancel: {
      TouchRecord* r = FindTouch(e.id);
      if (!r) return false;
      r->touch.phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // The record stays listed until the next BeginFrame so that the game can see the final
      // phase. Later events of this finger are held back meanwhile, so a new down cannot land on
      // the ended record.
      r->transitioned = true;
      if (e.kind == EventKind::TouchUp) RememberTap(r->touch, now);
      return true;
    }
    // The last focus event of the frame wins.
    case EventKind::Focus: focusChange = e.flag ? 1 : 0; return false;
  }
  return false;
}

// Events of one control (a button, key or finger; moves of the mouse pointer are never held back).
std::pair<int, int> ControlOf(const RawEvent& e) {
  switch (e.kind) {
    case EventKind::MouseButton: return {0, e.id};
    case EventKind::Key: return {1, e.id};
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel: return {2, e.id};
    // Mouse moves, scrolls and focus changes share group 3, which BeginFrame does not hold back.
    default: return {3, 0};
  }
}

// The order of steps matters: old edges are cleared before events set new ones, and the touch view
// is built only after the events are applied. The clock is read once, so all changes of a frame
// carry the same time.
void BeginFrame() {
  const double now = Time::unscaledTimeAsDouble();

  // These touches were shown with their final phase during the previous frame.
  std::erase_if(s.touches, [](const TouchRecord& r) {
    return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
  });
  for (TouchRecord& r : s.touches) {
    r.touch.deltaPosition = Vector2::zero;
    r.transitioned = false;
    r.moved = false;
  }
  s.pressed.fill(false);
  s.released.fill(false);
  s.keyPressed.reset();
  s.keyReleased.reset();
  s.scroll = Vector2::zero;

  // Must run before the queue is taken below, or scripted events would arrive a frame late.
  detail::InputScriptPump();

  std::vector<RawEvent> events = std::move(s.pending);
  // A moved-from vector has no guaranteed content; it must be empty before held-back events are
  // put into it.
  s.pending.clear();
  std::vector<std::pair<int, int>> blocked;
  int focusChange = -1;
  for (const RawEvent& e : events) {
    const auto control = ControlOf(e);
    const bool holdable = control.first != 3;
    // If down, up and down of one key are queued together, they are applied in three successive
    // frames. Held-back events keep their order and stand ahead of anything fed later.
    if (holdable && std::find(blocked.begin(), blocked.end(), control) != blocked.end()) {
      s.pending.push_back(e);
      continue;
    }
    if (Apply(e, now, focusChange) && holdable) blocked.push_back(control);
  }

  s.touchView.clear();
  s.simHeld = s.simPressed = s.simReleased = false;
  for (TouchRecord& r : s.touches) {
    Touch& t = r.touch;
    if (!r.transitioned) t.phase = r.moved ? TouchPhase::Moved : TouchPhase::Stationary;
    // Taken before lastChange is renewed, so a moving touch reports the time since its previous
    // change. Began at 1.0 s, still at 1.1 s and moved at 1.2 s gives 0, 0.1 and 0.2, and then the
    // count restarts.
    t.deltaTime = static_cast<float>(now - r.lastChange);
    if (r.moved || t.phase == TouchPhase::Began) r.lastChange = now;
    s.touchView.push_back(t);
    // A finger made from the mouse is skipped because the real button event has already set button
    // 0. For a real finger 0, its position replaces the pointer position from this frame's mouse
    // moves.
    if (t.fingerId == 0 && !r.fromMouse && s.simulateMouse) {
      const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      s.simHeld = !ending;
      s.simPressed = t.phase == TouchPhase::Began;
      s.simReleased = ending;
      s.mousePosition = t.position;
    }
  }

  // Focus lost and regained within one frame causes no broadcast. The broadcast comes last, so
  // listeners that query Input see this frame's finished state.
  if (focusChange >= 0 && (focusChange == 1) != Application::isFocused()) {
    Application::SetFocused(focusChange == 1);
    detail::World::Get().BroadcastApplicationFocus(focusChange == 1);
  }
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
}  // namespace

// --- Input ---

int Input::touchCount() { return static_cast<int>(s.touchView.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) + " touches");
    Touch none;
    none.fingerId = -1;
    none.phase = TouchPhase::Canceled;
    return none;
  }
  return s.touchView[static_cast<size_t>(index)];
}

// The reference is to the live view, whose contents change at the next BeginFrame; copy it to keep
// a frame's touches.
const std::vector<Touch>& Input::touches() { return s.touchView; }

bool Input::GetMouseButton(int button) {
  if (!ValidButton(button)) return false;
  return s.held[button] || (button == 0 && s.simHeld);
}
bool Input::GetMouseButtonDown(int button) {
  if (!ValidButton(button)) return false;
  return s.pressed[button] || (button == 0 && s.simPressed);
}
bool Input::GetMouseButtonUp(int button) {
  if (!ValidButton(button)) return false;
  return s.released[button] || (button == 0 && s.simReleased);
}
Vector3 Input::mousePosition() { return Vector3(s.mousePosition.x, s.mousePosition.y, 0.0f); }
Vector2 Input::mouseScrollDelta() { return s.scroll; }

bool Input::GetKey(KeyCode key) { return s.keyHeld[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return s.keyPressed[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return s.keyReleased[static_cast<size_t>(key)]; }

bool Input::simulateMouseWithTouches() { return s.simulateMouse; }
// Takes effect at the next BeginFrame, which works out the simulated button anew from the touches.
void Input::SetSimulateMouseWithTouches(bool simulate) { s.simulateMouse = simulate; }
bool Input::mouseAsTouch() { return s.mouseAsTouch; }

void Input::SetMouseAsTouch(bool enabled) {
  if (s.mouseAsTouch == enabled) return;
  // A finger held by the mouse must not outlive the mode that made it.
  if (!enabled && s.feedLeftHeld) Push(EventKind::TouchCancel, 0, true);
  // Turning the mode on while the button is held starts no finger; that waits for the next press.
  s.mouseAsTouch = enabled;
}

// --- Feed ---

void InputFeed::MouseButton(int button, bool down) {
  Push(EventKind::MouseButton, button, down);
  if (button != 0) return;
  // Compared with the feed-side state because s.held lags behind while events wait in the queue. A
  // repeated press therefore makes no second touch down.
  if (s.mouseAsTouch && down != s.feedLeftHeld) {
    Push(down ? EventKind::TouchDown : EventKind::TouchUp, 0, true, s.feedMousePosition);
  }
  s.feedLeftHeld = down;
}

void InputFeed::MouseMove(Vector2 position) {
  Push(EventKind::MouseMove, 0, false, position);
  s.feedMousePosition = position;
  if (s.mouseAsTouch && s.feedLeftHeld) Push(EventKind::TouchMove, 0, true, position);
}

void InputFeed::MouseScroll(Vector2 delta) { Push(EventKind::MouseScroll, 0, false, delta); }
void InputFeed::Key(KeyCode key, bool down) { Push(EventKind::Key, static_cast<int>(key), down); }
void InputFeed::TouchDown(int fingerId, Vector2 position) { Push(EventKind::TouchDown, fingerId, false, position); }
void InputFeed::TouchMove(int fingerId, Vector2 position) { Push(EventKind::TouchMove, fingerId, false, position); }
void InputFeed::TouchUp(int fingerId) { Push(EventKind::TouchUp, fingerId); }
void InputFeed::TouchCancel(int fingerId) { Push(EventKind::TouchCancel, fingerId); }
void InputFeed::Focus(bool focused) { Push(EventKind::Focus, 0, focused); }

// --- Frame loop ---

namespace detail {

void InputBeginFrame() { BeginFrame(); }

// Drops queued events and current touches and also returns both simulation switches to their
// defaults. Focus is set directly, without a broadcast.
void InputReset() {
  s = State{};
  InputScript::Uninstall();
  Application::SetFocused(true);
}

}  // namespace detail
}  // namespace engine
