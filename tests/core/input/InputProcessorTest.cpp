// The touch and mouse processors: the drag record and the run-starting touch from scripted input.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/input/InputProcessorInitializer.h"
#include "game/core/input/MobileInputProcessor.h"
#include "game/core/input/StandaloneInputProcessor.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using Main::InputModule::InputProcessor;
using Main::InputModule::MobileInputProcessor;
using Main::InputModule::StandaloneInputProcessor;

// Script times just before frame k (frames are 1/30 s; frame k is the first at or after k/30 s).
std::string At(int frame) { return std::to_string(frame / 30.0 - 0.01); }

class InputProcessorTest : public testsupport::EngineTest {
 protected:
  // With a 1080 by 1920 screen, the script position 0.5 0.5 is pixel (540, 960) and a move of 0.1
  // in x is 108 px. Both listeners are registered under this fixture as their key.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    InputProcessor::ScreenTouch.Add(this, [this](Vector2 p) { touches.push_back(p); });
    InputProcessor::GoldLevelTVTouched.Add(this, [this] { ++tvTouches; });
  }
  // The events are static and their listeners capture this fixture, so they are removed by the
  // same key before it goes away.
  void TearDown() override {
    InputProcessor::ScreenTouch.Remove(this);
    InputProcessor::GoldLevelTVTouched.Remove(this);
    EngineTest::TearDown();
  }

  // A failed ASSERT returns from this helper only, so the calling test carries on without a
  // script, with the parse message already recorded.
  void Play(const std::string& script) {
    engine::InputScript::Error error;
    auto parsed = engine::InputScript::Parse(script, &error);
    ASSERT_TRUE(parsed) << error.message();
    engine::InputScript::Install(std::move(*parsed));
  }

  static engine::Image* CoverCentreWithInterface() {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* button = engine::GameObject::Create("Button", &canvas->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({400.0f, 400.0f});
    return button->AddComponent<engine::Image>();
  }

  std::vector<Vector2> touches;
  int tvTouches = 0;
};

using MakeProcessor = std::function<InputProcessor*(engine::GameObject*)>;
struct ProcessorCase {
  const char* name;
  MakeProcessor make;
};
// Both processors must give the same drag record for the same script, so the tests loop over this
// table instead of being written twice.
const ProcessorCase kProcessors[] = {
    {"touch", [](engine::GameObject* go) -> InputProcessor* { return go->AddComponent<MobileInputProcessor>(); }},
    {"mouse", [](engine::GameObject* go) -> InputProcessor* { return go->AddComponent<StandaloneInputProcessor>(); }},
};

TEST_F(InputProcessorTest, InitializerAddsOnlyTheTouchProcessor) {
  auto* go = engine::GameObject::Create("Input");
  go->AddComponent<Main::InputModule::InputProcessorInitializer>();
  EXPECT_NE(go->GetComponent<MobileInputProcessor>(), nullptr);
  EXPECT_EQ(go->GetComponent<StandaloneInputProcessor>(), nullptr);
}

// The frame delta matches the mean of the last two frames' moves: (0 + 0.1) / 2 = 0.05 at frame 4,
// (0.1 + 0) / 2 = 0.05 at frame 5 and 0 at frame 6. The total holds 0.1 while the finger rests and
// drops to 0 on the lift.
TEST_F(InputProcessorTest, DragRecordFollowsTheFingerAndDecaysWhenItStops) {
  struct Expect {
    int frame;
    bool active;
    float frameDeltaX;
    float totalDeltaX;
  };
  // Down at the centre, one move of 0.1 screen widths (108 px), held still, then lifted.
  const std::vector<Expect> expected = {
      {2, false, 0.0f, 0.0f}, {3, true, 0.0f, 0.0f}, {4, true, 0.05f, 0.1f},
      {5, true, 0.05f, 0.1f}, {6, true, 0.0f, 0.1f}, {7, false, 0.0f, 0.0f},
  };
  for (const ProcessorCase& p : kProcessors) {
    SCOPED_TRACE(p.name);
    // A restart gives each processor a fresh scene and a frame count that begins below the first
    // expected frame. The fixture's own fields outlive it, so touches is cleared by hand, while
    // the listeners and screen size from SetUp have to carry over for the checks below to hold.
    engine::Engine::Shutdown();
    engine::Engine::Init();
    touches.clear();
    p.make(engine::GameObject::Create("Input"));
    Play(At(3) + " down 0.5 0.5\n" + At(4) + " move 0.6 0.5\n" + At(7) + " up\n");
    for (const Expect& e : expected) {
      while (engine::Time::frameCount() < e.frame) engine::Engine::RunFrame();
      SCOPED_TRACE("frame " + std::to_string(e.frame));
      const auto data = InputProcessor::TouchData();
      EXPECT_EQ(data.IsActive(), e.active);
      EXPECT_NEAR(data.FrameDelta().x, e.frameDeltaX, 1e-5f);
      EXPECT_NEAR(data.TotalDelta().x, e.totalDeltaX, 1e-5f);
      EXPECT_NEAR(data.FrameDelta().y, 0.0f, 1e-5f);
    }
    ASSERT_EQ(touches.size(), 1u) << "only the touch-down starts anything";
    EXPECT_NEAR(touches[0].x, 540.0f, 1e-3f);
    EXPECT_NEAR(touches[0].y, 960.0f, 1e-3f);
  }
}

TEST_F(InputProcessorTest, TouchesThatNeitherStartNorSteer) {
  struct Case {
    const char* name;
    std::string script;
    bool overInterface;
  };
  // Frame 1 is too early for a touch, while the drag test's touch at frame 3 is accepted. The
  // second case goes down at frame 3 as well, so only the interface can be what rejects it. Each
  // script moves the finger afterwards, since a rejected touch must not turn into a drag later.
  const Case cases[] = {
      {"too soon after the level loaded", At(1) + " down 0.5 0.5\n" + At(4) + " move 0.8 0.5\n", false},
      {"began on the interface, then slid onto the track", At(3) + " down 0.5 0.5\n" + At(4) + " move 0.9 0.5\n", true},
  };
  for (const ProcessorCase& p : kProcessors) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.name) + ": " + c.name);
      engine::Engine::Shutdown();
      engine::Engine::Init();
      touches.clear();
      if (c.overInterface) CoverCentreWithInterface();
      p.make(engine::GameObject::Create("Input"));
      Play(c.script);
      // Five frames take in the touch and the move at frame 4. The scripts never lift the finger,
      // so an inactive record here comes from the rejection and not from a lift.
      engine::Engine::RunFrames(5);
      EXPECT_TRUE(touches.empty());
      EXPECT_FALSE(InputProcessor::TouchData().IsActive());
      EXPECT_EQ(InputProcessor::TouchData().TotalDelta().x, 0.0f);
    }
  }
}

TEST_F(InputProcessorTest, OnlyFingerZeroCountsAndLiftingItEndsTheDrag) {
  engine::GameObject::Create("Input")->AddComponent<MobileInputProcessor>();
  // These frames get past the early period in which a touch is ignored; the same wait comes before
  // the touch in the screen object test.
  engine::Engine::RunFrames(2);
  engine::InputFeed::TouchDown(1, {100.0f, 100.0f});
  engine::Engine::RunFrame();
  EXPECT_TRUE(touches.empty()) << "a second finger alone starts nothing";

  engine::InputFeed::TouchDown(0, {540.0f, 960.0f});
  engine::Engine::RunFrame();
  ASSERT_EQ(touches.size(), 1u);

  engine::InputFeed::TouchMove(1, {900.0f, 100.0f});
  engine::Engine::RunFrame();
  EXPECT_TRUE(InputProcessor::TouchData().IsActive());
  EXPECT_EQ(InputProcessor::TouchData().TotalDelta().x, 0.0f) << "finger 1 does not steer";

  // Finger 1 is still down at this point. It must neither keep the drag alive nor take it over as
  // a new touch, so the touch count stays at 1.
  engine::InputFeed::TouchUp(0);
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(InputProcessor::TouchData().IsActive()) << "finger 1 still down does not keep the drag";
  EXPECT_EQ(touches.size(), 1u);
}

TEST_F(InputProcessorTest, GoldLevelScreenObjectCountsAsInterface) {
  auto* cam = engine::GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<engine::Camera>();
  auto* tv = engine::GameObject::Create("GoldLevelTV");
  tv->SetLayer(Main::CoreModule::PhysicsLayers::GoldLevelTV);
  // The object sits 10 units along z from a camera left at its default place, so a touch at the
  // centre of the screen lands on it. Such a touch raises GoldLevelTVTouched in place of
  // ScreenTouch and opens no drag.
  tv->transform().SetPosition({0.0f, 0.0f, 10.0f});
  tv->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});
  engine::GameObject::Create("Input")->AddComponent<MobileInputProcessor>();
  engine::Engine::RunFrames(2);

  engine::InputFeed::TouchDown(0, {540.0f, 960.0f});
  engine::Engine::RunFrame();
  EXPECT_EQ(tvTouches, 1);
  EXPECT_TRUE(touches.empty());
  EXPECT_FALSE(InputProcessor::TouchData().IsActive());

  // Finger 0 is lifted first so that the next down is a new touch and not a continuation of the
  // one the screen object took.
  engine::InputFeed::TouchUp(0);
  engine::Engine::RunFrame();
  engine::InputFeed::TouchDown(0, {20.0f, 20.0f});  // beside the screen object
  engine::Engine::RunFrame();
  EXPECT_EQ(tvTouches, 1);
  EXPECT_EQ(touches.size(), 1u);
}

}  // namespace
