/*
 * Feeds raw events through InputFeed, runs frames and checks what Input then reports for keys,
 * buttons, scroll, touches and focus. Fed events show only once a frame has run, so each test
 * feeds, calls RunFrame and reads. A key or button shows at most one transition per frame and
 * later ones wait their turn, while moves merge and scrolls add up. Mouse and touch can stand in
 * for each other through two switches. Focus goes another way, to Application::isFocused and the
 * behaviours' callbacks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
namespace Feed = engine::InputFeed;

// Held state and both edges are compared as one value, so a stray edge fails a test as surely as a
// missing one.
struct Edges {
  bool held, down, up;
  bool operator==(const Edges&) const = default;
};

// Lets a failed EXPECT_EQ print the three flags by name.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
  return os << "{held " << e.held << ", down " << e.down << ", up " << e.up << "}";
}

// A button-like control: how to press or release it, and how to read it.
struct Control {
  const char* name;
  std::function<void(bool)> set;
  std::function<Edges()> read;
};

// The lambdas copy k, so the Control stays usable after this function returns.
Control Key(KeyCode k) {
  return {"key", [k](bool down) { Feed::Key(k, down); },
          [k] {
            return Edges{Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
          }};
}
Control Mouse(int b) {
  return {"mouse", [b](bool down) { Feed::MouseButton(b, down); },
          [b] {
            return Edges{Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)};
          }};
}

class InputFeedTest : public inputtest::InputTest {
 protected:
  // Reads after the frame has run, so the result includes what was fed just before the call.
  static Edges Frame(const Control& c) {
    engine::Engine::RunFrame();
    return c.read();
  }
};

TEST_F(InputFeedTest, ButtonsAndKeysHaveOneFrameEdges) {
  for (const Control& c : {Key(KeyCode::A), Key(KeyCode::F12), Key(KeyCode::LeftShift), Mouse(0), Mouse(1)}) {
    SCOPED_TRACE(c.name);
    c.set(true);
    EXPECT_EQ(Frame(c), (Edges{true, true, false}));
    c.set(true);  // a repeat is no new press
    EXPECT_EQ(Frame(c), (Edges{true, false, false}));
    c.set(false);
    EXPECT_EQ(Frame(c), (Edges{false, false, true}));
    EXPECT_EQ(Frame(c), (Edges{false, false, false}));

    // Pressed and released within one frame: the click still shows, over two frames.
    c.set(true);
    c.set(false);
    // Three transitions are now waiting, down, up and down, and the next three frames show one
    // each.
    c.set(true);
    EXPECT_EQ(Frame(c), (Edges{true, true, false}));
    EXPECT_EQ(Frame(c), (Edges{false, false, true}));
    EXPECT_EQ(Frame(c), (Edges{true, true, false}));
    c.set(false);
    EXPECT_EQ(Frame(c), (Edges{false, false, true}));
  }
}

TEST_F(InputFeedTest, OneControlWaitingDoesNotHoldBackOthers) {
  Feed::Key(KeyCode::A, true);
  Feed::Key(KeyCode::A, false);
  // A's release has to wait for the second frame, but B's press, fed after it, must still show in
  // the first.
  Feed::Key(KeyCode::B, true);
  engine::Engine::RunFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
  EXPECT_FALSE(Input::GetKey(KeyCode::C));
}

TEST_F(InputFeedTest, MousePositionAndScroll) {
  Feed::MouseMove({10, 20});
  Feed::MouseMove({30, 40});
  Feed::MouseScroll({0, 1});
  // Scrolls within a frame add up, 1 + 2 = 3, while of the two moves only the last position
  // counts.
  Feed::MouseScroll({0, 2});
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  // With nothing new fed, the scroll falls back to zero but the position stays.
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputFeedTest, TheMouseAsFingerZero) {
  Input::SetMouseAsTouch(true);
  Feed::MouseMove({100, 200});
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::touchCount(), 0);  // no button, no touch

  Feed::MouseButton(0, true);
  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  // The mouse keeps its own edges while it also makes a touch.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Feed::MouseMove({150, 200});
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the way since the last frame: 150 - 100 = 50.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50, 0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  Feed::MouseButton(0, false);
  engine::Engine::RunFrame();
  // An ended touch is still listed for this one frame, so the game can see the phase; the next
  // frame drops it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The finger made from the mouse must not drive the mouse back.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // The right button is no finger.
  Feed::MouseButton(1, true);
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFeedTest, LeavingMouseAsTouchWhileHeldCancelsTheFinger) {
  Input::SetMouseAsTouch(true);
  Feed::MouseButton(0, true);
  engine::Engine::RunFrame();
  // The finger can no longer follow the button, so it is ended as Canceled instead of staying down
  // for good.
  Input::SetMouseAsTouch(false);
  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButton(0));  // the button itself is still down
}

TEST_F(InputFeedTest, OnlyFingerZeroDrivesTheMouseAndOnlyWhenAsked) {
  Feed::TouchDown(3, {10, 10});
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::touchCount(), 1);
  // Simulation is on by default, yet finger 3 must leave the mouse alone.
  EXPECT_FALSE(Input::GetMouseButton(0));

  Input::SetSimulateMouseWithTouches(false);
  Feed::TouchDown(0, {20, 20});
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(0, 0, 0));

  // The switch also acts on a finger that is already down: finger 0 takes over the mouse in the
  // next frame, with no new touch.
  Input::SetSimulateMouseWithTouches(true);
  engine::Engine::RunFrame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(20, 20, 0));
}

TEST_F(InputFeedTest, SeveralFingersKeepTheirOrderAndEndApart) {
  Feed::TouchDown(0, {1, 1});
  Feed::TouchDown(1, {2, 2});
  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].fingerId, 0);
  EXPECT_EQ(Input::touches()[1].fingerId, 1);

  Feed::TouchMove(0, {5, 1});
  // A canceled finger keeps its place in the list for one more frame, so the count stays 2 and
  // index 1 still finds it.
  Feed::TouchCancel(1);
  Feed::TouchMove(7, {9, 9});  // unknown fingers are ignored
  Feed::TouchUp(8);
  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // Finger 0 had no event in this frame, so its phase goes from Moved to Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputFeedTest, ADownForAFingerAlreadyDownMovesIt) {
  Feed::TouchDown(0, {1, 1});
  engine::Engine::RunFrame();
  // No second touch and no second Began: the finger moves from (1, 1) to (4, 5), a delta of (3,
  // 4).
  Feed::TouchDown(0, {4, 5});
  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(3, 4));
}

TEST_F(InputFeedTest, GetTouchOutOfRangeIsLoggedNotFatal) {
  bool logged = false;
  engine::Log::SetObserver(
      [&](engine::Log::Level level, std::string_view) { logged = logged || level == engine::Log::Level::Error; });
  const engine::Touch t = Input::GetTouch(0);
  // The observer refers to the local flag, so it is taken off before that flag goes out of scope.
  engine::Log::SetObserver({});
  EXPECT_TRUE(logged);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
}

struct FocusProbe : engine::Behaviour {
  // Must be set before the first focus change, as the callback uses it unchecked; the vector
  // belongs to the test.
  std::vector<bool>* heard = nullptr;
  void OnApplicationFocus(bool focus) override { heard->push_back(focus); }
};

TEST_F(InputFeedTest, FocusChangesReachBehavioursOnce) {
  std::vector<bool> heard;
  engine::GameObject::Create("probe")->AddComponent<FocusProbe>()->heard = &heard;

  Feed::Focus(false);
  engine::Engine::RunFrame();
  EXPECT_FALSE(engine::Application::isFocused());
  // A repeated loss is not reported again.
  Feed::Focus(false);
  engine::Engine::RunFrame();
  Feed::Focus(true);
  Feed::Focus(false);
  // Three changes in one frame come out as a single gain; unlike button presses they are not
  // spread over frames.
  Feed::Focus(true);
  engine::Engine::RunFrame();
  EXPECT_TRUE(engine::Application::isFocused());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  Feed::Focus(false);
  engine::Engine::RunFrame();
  // Init brings back the focused state although the last event was a loss.
  engine::Engine::Init();
  EXPECT_TRUE(engine::Application::isFocused());
}

// What a behaviour of the first scene hears of its start and of the program's focus, in order.
struct StartupProbe : engine::Behaviour {
  // Static because the scene's function creates the probe and the test holds no pointer to it; it
  // must be cleared before each use.
  static inline std::vector<std::string> heard;
  void Start() override { heard.push_back("Start"); }
  void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "gained" : "lost"); }
};

TEST_F(InputFeedTest, TheFirstSceneHearsOneFocusGainOnceItsObjectsHaveStarted) {
  engine::SceneManager::RegisterScene(93, "probe",
                                      [] { engine::GameObject::Create("probe")->AddComponent<StartupProbe>(); });
  struct Case {
    const char* name;
    bool lostBeforeTheFirstFrame;
    std::vector<std::string> heard;
  };
  // A program opened in the background hears the loss before its Start, and no gain after it.
  const Case cases[] = {{"opened", false, {"Start", "gained"}}, {"opened in the background", true, {"lost", "Start"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init();
    // Cleared between Init and Start, so that only this pass's calls are compared.
    StartupProbe::heard.clear();
    engine::Engine::Start(93);
    if (c.lostBeforeTheFirstFrame) Feed::Focus(false);
    engine::Engine::RunFrames(4);
    EXPECT_EQ(StartupProbe::heard, c.heard);
  }
  // A scene loaded later is no start of the program.
  StartupProbe::heard.clear();
  engine::Engine::Init();
  // Loaded without Engine::Start, so the probe hears its Start but no focus gain.
  engine::SceneManager::LoadSceneNow(93);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(StartupProbe::heard, std::vector<std::string>{"Start"});
}

TEST_F(InputFeedTest, AScriptedFocusChangeReachesBehavioursAtItsTime) {
  std::vector<bool> heard;
  engine::GameObject::Create("probe")->AddComponent<FocusProbe>()->heard = &heard;
  engine::InputScript::Install(*engine::InputScript::Parse("0.5 focus 0\n1 focus 1\n"));
  engine::Engine::RunFrames(14);  // to 0.47 s
  EXPECT_TRUE(heard.empty());
  // Frames last 1/30 s: the 15th reaches 0.5 s, so the loss has arrived by the 16th.
  engine::Engine::RunFrames(2);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_FALSE(engine::Application::isFocused());
  // Frame 31 is at 1.03 s, past the gain at 1 s.
  engine::Engine::RunFrames(15);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(InputFeedTest, EngineInitForgetsHeldAndPendingInput) {
  Feed::Key(KeyCode::Space, true);
  Feed::MouseButton(0, true);
  engine::Engine::RunFrame();
  // Return and finger 2 have not been through a frame when Init runs; Space and the mouse button
  // are already held. Both kinds must go.
  Feed::Key(KeyCode::Return, true);
  Feed::TouchDown(2, {1, 1});
  engine::Engine::Init();
  // Pending events that outlived Init would show up in this frame.
  engine::Engine::RunFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::simulateMouseWithTouches());
  EXPECT_FALSE(Input::mouseAsTouch());
}

}  // namespace
