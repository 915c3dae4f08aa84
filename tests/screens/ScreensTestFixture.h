#pragma once
// Screens against the real ad facade: the boot services up and a video loaded through the SDK
// stand-in, the offers' templates registered, and helpers to read what a panel shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/prefabs/OfferScreenPrefabs.h"
#include "game/services/AdsHandler.h"
#include "game/services/MAXHandler.h"
#include "platform/ads/MediationSdk.h"
#include "services/ServicesTestFixture.h"

namespace screenstest {

using Main::CoreModule::AdsHandler;
using platform::ads::AdsMode;
using platform::ads::MediationSdk;

class ScreensTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Main::Prefabs::RegisterOfferScreenPrefabs();
  }

  /// The services as the boot scene makes them, with the stand-in's outcomes set by mode.
  void BootServices(AdsMode mode = AdsMode::Complete) {
    Configure(With(mode));
    Main::Services::CreateBootServices();
    engine::Engine::RunFrames(3);
    ASSERT_NE(AdsHandler::Instance, nullptr);
  }

  /// Asks the SDK for the next video at once, as a network that preloads would, and lets it arrive.
  static void LoadNextVideo() {
    MAXHandler::Instance->LoadAds(PelmarStudios::Suite::PelmarAdTypeFlag::Rewarded);
    engine::Engine::RunFrames(1);
  }

  /// Frames until the level scene has started and its fade has cleared.
  static void WaitForLevel() {
    for (int i = 0; i < 150 && !(engine::SceneManager::GetActiveScene().buildIndex == 1 &&
                                 Main::CoreModule::GameController::Instance &&
                                 !Main::CoreModule::TransitionsHandler::Instance->IsShowing());
         ++i)
      engine::Engine::RunFrame();
    engine::Engine::RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    ASSERT_NE(Main::CoreModule::GameController::Instance, nullptr);
  }

  static bool Shows(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  /// Objects of that name, active or not.
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
      if (t->gameObject().name() == name) ++n;
    return n;
  }
};

}  // namespace screenstest
