// The boot screen's wait for the remote values, the fade between levels and the level-loading calls.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/core/app/AppController.h"
#include "game/core/app/Splash.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/services/RemoteConfigsTracker.h"
#include "services/ServicesTestFixture.h"

namespace {

using engine::SceneManager;
using Main::CoreModule::AppController;
using Main::CoreModule::LevelType;
using Main::CoreModule::RemoteConfigsTracker;
using Main::CoreModule::Splash;
using Main::CoreModule::TransitionsHandler;

/// What the level scene saw when it was built.
struct LevelBuild {
  // The frame count at the moment of the build, which the tests compare with the frame of the
  // request.
  int frame;
  LevelType type;
  // Empty when no TransitionsHandler existed at the build, which keeps that apart from a
  // transparent overlay.
  std::optional<float> overlayAlpha;
  bool fadeShowing;
};

// Replaces the boot and level scenes with small builders, so the tests can see when the level is
// built and in what state. A test may set bootBuilder to fill the boot scene, and each level build
// adds a record to builds.
class AppFlowTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The level type is static and outlives a test, so it is set here and put back in TearDown.
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    SceneManager::RegisterScene(0, "Boot", [this] {
      if (bootBuilder) bootBuilder();
    });
    SceneManager::RegisterScene(1, "Level", [this] {
      // Samples the state inside the builder, since a check after the frame could miss what held
      // during the scene change.
      LevelBuild b{engine::Time::frameCount(), AppController::LoadedLevelType(), std::nullopt, false};
      if (auto* h = TransitionsHandler::Instance) {
        b.overlayAlpha = h->Overlay()->color().a;
        b.fadeShowing = h->IsShowing();
      }
      builds.push_back(b);
    });
  }
  void TearDown() override {
    ServicesTest::TearDown();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    // The builders above point at this fixture; leave none behind for later tests.
    SceneManager::RegisterScene(0, "Boot", [] {});
    SceneManager::RegisterScene(1, "Level", [] {});
  }

  /// Runs frames until the level scene is built or limit frames have run; the build's frame, or -1.
  int RunUntilLevel(int limit, const std::function<void(int)>& eachFrame = {}) {
    for (int i = 0; i < limit; ++i) {
      engine::Engine::RunFrame();
      // Runs after the frame but before the check for a build, so the callback also sees the frame
      // that loaded the level.
      if (eachFrame) eachFrame(engine::Time::frameCount());
      // Looks at the first build on record, so builds must be empty when the wait begins.
      if (!builds.empty()) return builds.front().frame;
    }
    return -1;
  }

  std::function<void()> bootBuilder;
  std::vector<LevelBuild> builds;
};

TEST_F(AppFlowTest, BootScreenWaitsForTheRemoteValuesAtMostOneSecond) {
  struct Case {
    const char* name;
    bool tracker;
    // The callback compares this with the frame just run. Frame 0 never comes up there and is
    // handled before Start; -1 matches no frame.
    int sdkReadyAtFrame;  // 0: before boot, -1: never
    int earliestLoad;
    int latestLoad;
  };
  // Splash starts in frame 1 and waits one frame; the deadline is 1 s (30 frames) after that.
  const Case cases[] = {
      {"values ready at once", true, 0, 2, 2},
      {"values arrive in frame 10", true, 10, 11, 11},
      {"tracker never initialised", true, -1, 32, 33},
      {"no tracker at all", false, 0, 32, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new boot: the engine goes down first, then the services are reset, then
    // the engine starts again. Otherwise values that arrived in one case would still be there in
    // the next.
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    engine::Engine::Init();
    builds.clear();
    if (c.sdkReadyAtFrame == 0) InitSdkNow();
    bootBuilder = [&] {
      if (c.tracker) engine::GameObject::Create("RemoteConfigsTracker")->AddComponent<RemoteConfigsTracker>();
      engine::GameObject::Create("Splash")->AddComponent<Splash>();
    };
    engine::Engine::Start(0);
    ASSERT_NE(Splash::Instance, nullptr);
    Splash* splash = Splash::Instance;

    bool activeBeforeLoad = true;
    // The limit of 40 lies beyond the latest load expected, 33, so a splash that never loads
    // returns -1 and fails the checks below.
    const int loaded = RunUntilLevel(40, [&](int frame) {
      if (frame == c.sdkReadyAtFrame) InitSdkNow();
      // Stops looking at splash once a load is pending or done, because the object goes away with
      // its scene and the pointer would dangle.
      if (builds.empty() && SceneManager::pendingScene() == -1) activeBeforeLoad &= splash->IsActive();
    });
    EXPECT_GE(loaded, c.earliestLoad);
    EXPECT_LE(loaded, c.latestLoad);
    EXPECT_TRUE(activeBeforeLoad) << "the boot screen shows until the load is asked for";
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].type, LevelType::LevelStandard);
    EXPECT_EQ(Splash::Instance, nullptr) << "the boot screen went with its scene";
  }
}

TEST_F(AppFlowTest, TransitionFadesToWhiteLoadsAtFullWhiteAndFadesBack) {
  engine::Engine::Start(0);
  TransitionsHandler* handler = TransitionsHandler::Create();
  engine::Engine::RunFrames(3);
  // The fade is measured from this frame.
  const int called = engine::Time::frameCount();
  handler->Transition(LevelType::LevelVIP);
  // Checked before another frame runs: the call itself must enable the overlay and set it
  // transparent.
  EXPECT_TRUE(handler->IsShowing());
  EXPECT_TRUE(handler->Overlay()->enabled());
  EXPECT_FLOAT_EQ(handler->Overlay()->color().a, 0.0f);

  std::vector<float> fadeIn;
  const int loaded = RunUntilLevel(15, [&](int) { fadeIn.push_back(handler->Overlay()->color().a); });
  ASSERT_EQ(builds.size(), 1u);
  // 0.3 s at 30 frames a second, give or take the frame the clock lands on.
  EXPECT_GE(loaded - called, 9);
  EXPECT_LE(loaded - called, 10);
  // 0.3 s at 30 frames a second is 9 steps, so the first frame brings the alpha to about 0.111.
  EXPECT_NEAR(fadeIn.front(), 1.0f / 9.0f, 1e-3f);
  for (size_t i = 1; i < fadeIn.size(); ++i) EXPECT_GT(fadeIn[i], fadeIn[i - 1]);
  // The optional has to hold a value before it is read in the next check.
  ASSERT_TRUE(builds[0].overlayAlpha);
  EXPECT_FLOAT_EQ(*builds[0].overlayAlpha, 1.0f) << "the scene changes behind a white screen";
  EXPECT_TRUE(builds[0].fadeShowing);
  EXPECT_EQ(builds[0].type, LevelType::LevelVIP);
  EXPECT_EQ(TransitionsHandler::Instance, handler) << "the handler outlives the scene it started in";

  std::vector<float> fadeOut;
  // The cap of 15 frames ends the loop even if the fade never finishes.
  while (handler->IsShowing() && fadeOut.size() < 15) {
    engine::Engine::RunFrame();
    fadeOut.push_back(handler->Overlay()->color().a);
  }
  EXPECT_FALSE(handler->IsShowing());
  EXPECT_GE(fadeOut.size(), 9u);
  EXPECT_LE(fadeOut.size(), 10u);
  // One of nine steps back from full white, about 0.889.
  EXPECT_NEAR(fadeOut.front(), 1.0f - 1.0f / 9.0f, 1e-3f);
  for (size_t i = 1; i < fadeOut.size(); ++i) EXPECT_LT(fadeOut[i], fadeOut[i - 1]);
  EXPECT_FLOAT_EQ(fadeOut.back(), 0.0f);
  EXPECT_FALSE(handler->Overlay()->enabled());
  // Fading back must not load the level a second time.
  EXPECT_EQ(builds.size(), 1u);
}

TEST_F(AppFlowTest, TransitionCalledDuringAFadeRestartsTransparentWithTheNewType) {
  engine::Engine::Start(0);
  TransitionsHandler* handler = TransitionsHandler::Create();
  engine::Engine::RunFrame();
  handler->Transition(LevelType::LevelVIP);
  engine::Engine::RunFrames(5);
  // Five of nine steps give about 0.556, so the first fade is past its middle but has not loaded
  // yet.
  ASSERT_GT(handler->Overlay()->color().a, 0.5f);
  const int restarted = engine::Time::frameCount();
  handler->Transition(LevelType::LevelStandard);
  EXPECT_FLOAT_EQ(handler->Overlay()->color().a, 0.0f);
  const int loaded = RunUntilLevel(15);
  // Had the first fade run on, the level would have loaded about four frames after the restart. At
  // least nine shows that the full time began again.
  EXPECT_GE(loaded - restarted, 9);
  ASSERT_EQ(builds.size(), 1u) << "the first transition never loads";
  EXPECT_EQ(builds[0].type, LevelType::LevelStandard);
}

TEST_F(AppFlowTest, ASecondHandlerDestroysItself) {
  engine::Engine::Start(0);
  TransitionsHandler* first = TransitionsHandler::Create();
  // Held through a Ref, which reads as null once the object is destroyed; a raw pointer would
  // dangle. The frame that follows gives the destruction time to happen.
  engine::Ref<TransitionsHandler> second = TransitionsHandler::Create();
  engine::Engine::RunFrame();
  EXPECT_EQ(TransitionsHandler::Instance, first);
  EXPECT_EQ(second.get(), nullptr);
}

TEST_F(AppFlowTest, LevelLoadingCallsSetTheTypeAndLoadTheLevelScene) {
  struct Case {
    const char* name;
    LevelType before;
    std::function<void()> call;
    LevelType after;
    // False for the type value 2, which must leave both the loaded type and the scene as they
    // were.
    bool loads;
  };
  const Case cases[] = {
      {"standard by type after a VIP level", LevelType::LevelVIP,
       [] { AppController::LoadLevelByType(LevelType::LevelStandard); }, LevelType::LevelStandard, true},
      {"VIP by type", LevelType::LevelStandard, [] { AppController::LoadLevelByType(LevelType::LevelVIP); },
       LevelType::LevelVIP, true},
      {"no such type", LevelType::LevelVIP, [] { AppController::LoadLevelByType(static_cast<LevelType>(2)); },
       LevelType::LevelVIP, false},
      {"LoadLevel", LevelType::LevelVIP, [] { AppController::LoadLevel(); }, LevelType::LevelStandard, true},
      {"LoadVIPLevel", LevelType::LevelStandard, [] { AppController::LoadVIPLevel(); }, LevelType::LevelVIP, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Init();
    builds.clear();
    engine::Engine::Start(0);
    // Set to something other than the expected result in the loading cases, so that a call that
    // leaves the type alone is caught.
    AppController::SetLoadedLevelType(c.before);
    c.call();
    // The type changes within the call, while the scene is built in the next frame. The level
    // builder can therefore already read the new type.
    EXPECT_EQ(AppController::LoadedLevelType(), c.after);
    engine::Engine::RunFrame();
    EXPECT_EQ(builds.size(), c.loads ? 1u : 0u);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.loads ? 1 : 0);
  }
}

}  // namespace
