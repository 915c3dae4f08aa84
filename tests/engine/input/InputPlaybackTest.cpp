/*
 * Plays input scripts through the engine and checks, frame by frame, the touch of finger 0 and the
 * mouse it drives. A test installs a script, whose fractions become pixels of the 1000 x 2000
 * screen, and then runs frames of 1/30 s. An event is due in the first frame whose time reaches
 * its own. Moves due in one frame merge into one, but a down and an up never share a frame, so
 * quick taps show later than written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "InputFixture.h"
#include "engine/core/Time.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// Finger 0 as the game sees it in one frame; no phase means no touch at all.
struct Frame {
  std::optional<TouchPhase> phase;
  Vector2 position;
  Vector2 delta;
};

class InputPlaybackTest : public inputtest::InputTest {
 protected:
  // Runs one frame per expectation and checks the touch and the mouse it drives.
  static void Expect(const std::vector<Frame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
      engine::Engine::RunFrame();
      const Frame& f = frames[i];
      SCOPED_TRACE("frame " + std::to_string(engine::Time::frameCount()));
      if (!f.phase) {
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetMouseButton(0));
        continue;
      }
      // Stops the remaining frames as well, since reading touch 0 makes no sense without one.
      ASSERT_EQ(Input::touchCount(), 1);
      const engine::Touch t = Input::GetTouch(0);
      EXPECT_EQ(t.fingerId, 0);
      EXPECT_EQ(t.phase, *f.phase);
      EXPECT_EQ(t.position, f.position);
      EXPECT_EQ(t.deltaPosition, f.delta);
      // The driven mouse mirrors the finger: Began gives the down edge, Ended the up edge, and the
      // button counts as held in every touching frame but the Ended one.
      const bool began = *f.phase == TouchPhase::Began, ended = *f.phase == TouchPhase::Ended;
      EXPECT_EQ(Input::GetMouseButtonDown(0), began);
      EXPECT_EQ(Input::GetMouseButtonUp(0), ended);
      EXPECT_EQ(Input::GetMouseButton(0), !ended);
      EXPECT_EQ(Vector2(Input::mousePosition()), f.position);
    }
  }
};

TEST_F(InputPlaybackTest, SwipeFrameByFrame) {
  Install(
      "0.1 down 0.5 0.25\n"
      "0.2 move 0.6 0.25\n"
      "0.21 move 0.7 0.25\n"
      "0.22 move 0.8 0.5\n"
      "0.3 up\n");
  // Fractions times the screen size: 0.5 * 1000 and 0.25 * 2000 give (500, 500). The stop at 0.7
  // shares a frame with the one at 0.8, so no frame shows it and the delta runs from 600 to 800.
  const Vector2 start(500, 500), first(600, 500), last(800, 1000);
  Expect({
      {},                              // 1/30 s
      {},                              // 2/30
      {TouchPhase::Began, start, {}},  // 3/30 = 0.1
      {TouchPhase::Stationary, start, {}},
      {TouchPhase::Stationary, start, {}},
      {TouchPhase::Moved, first, {100, 0}},     // 6/30 = 0.2
      {TouchPhase::Moved, last, last - first},  // two moves by 7/30 come as one
      {TouchPhase::Stationary, last, {}},
      {TouchPhase::Ended, last, {}},  // 9/30 = 0.3
      {},
  });
  EXPECT_FALSE(engine::InputScript::playing());
}

TEST_F(InputPlaybackTest, AnUpInTheFrameOfItsDownWaitsAFrame) {
  // Both events are due by the first frame, at 0.033 s.
  Install("0 down 0.5 0.5\n0.01 up\n");
  const Vector2 p(500, 1000);
  Expect({{TouchPhase::Began, p, {}}, {TouchPhase::Ended, p, {}}, {}});
}

TEST_F(InputPlaybackTest, MovesAfterADownInTheSameFrameShowNextFrame) {
  // All three are due in the first frame, which shows the down where it happened; the move and the
  // up then come together, so the Ended touch carries the delta 200 - 100 = 100.
  Install("0 down 0.1 0.1\n0.01 move 0.2 0.1\n0.02 up\n");
  const Vector2 down(100, 200), moved(200, 200);
  Expect({{TouchPhase::Began, down, {}}, {TouchPhase::Ended, moved, {100, 0}}, {}});
}

TEST_F(InputPlaybackTest, QuickTapsQueueOneTransitionPerFrameAndCount) {
  // Four transitions due at once take four frames, in the order written.
  Install("0 down 0.5 0.5\n0 up\n0 down 0.5 0.5\n0 up\n");
  const Vector2 p(500, 1000);
  Expect({{TouchPhase::Began, p, {}},
          {TouchPhase::Ended, p, {}},
          {TouchPhase::Began, p, {}},
          {TouchPhase::Ended, p, {}},
          {}});
}

TEST_F(InputPlaybackTest, TapCountGrowsForQuickTapsInOnePlace) {
  // The downs show in frames 1, 3 and 30. The second follows closely and counts as tap 2; the
  // third comes 0.85 s after the last up and starts again at 1.
  Install("0 down 0.5 0.5\n0.05 up\n0.1 down 0.5 0.5\n0.15 up\n1 down 0.5 0.5\n");
  std::vector<int> counts;
  for (int i = 0; i < 31; ++i) {
    engine::Engine::RunFrame();
    if (Input::touchCount() && Input::GetTouch(0).phase == TouchPhase::Began)
      counts.push_back(Input::GetTouch(0).tapCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST_F(InputPlaybackTest, PositionsFollowTheScreenSizeWhenApplied) {
  Install("0 down 0.5 0.5\n0.1 move 1 1\n");
  engine::Engine::RunFrame();
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(500, 1000));
  // The move is not yet due, so its (1, 1) is scaled by the new size to (540, 960), not (1000,
  // 2000).
  engine::Screen::SetSize(540, 960);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 960));
}

TEST_F(InputPlaybackTest, TouchDeltaTimeCountsFromTheLastChange) {
  // The move shows in frame 3, 2/30 s after the down in frame 1; a Stationary frame does not
  // restart the count, but the move does.
  Install("0 down 0.5 0.5\n0.1 move 0.6 0.5\n");
  const std::vector<std::pair<TouchPhase, float>> expected = {{TouchPhase::Began, 0.0f},
                                                              {TouchPhase::Stationary, 1.0f / 30},
                                                              {TouchPhase::Moved, 2.0f / 30},
                                                              {TouchPhase::Stationary, 1.0f / 30},
                                                              {TouchPhase::Stationary, 2.0f / 30}};
  for (const auto& [phase, deltaTime] : expected) {
    engine::Engine::RunFrame();
    SCOPED_TRACE("frame " + std::to_string(engine::Time::frameCount()));
    EXPECT_EQ(Input::GetTouch(0).phase, phase);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, deltaTime);
  }
}

TEST_F(InputPlaybackTest, EngineInitDropsTheScriptAndTheTouch) {
  // The up at 5 s is still to come when Init runs, so the script is dropped while playing.
  Install("0 down 0.5 0.5\n5 up\n");
  engine::Engine::RunFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  engine::Engine::Init();
  EXPECT_FALSE(engine::InputScript::playing());
  EXPECT_EQ(Input::touchCount(), 0);
  // Neither the old finger nor the rest of the script may come back in later frames.
  engine::Engine::RunFrames(3);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
