/*
 * Gives service tests a common start and end, plus short ways to set up the SDK and search the
 * log. SetUp prepares the data directory, then the engine, then the service state, and a derived
 * fixture must call it before adding its own state. The log helpers read the lines collected in
 * log_, which tests may clear between cases.
 */
#pragma once
// A fresh engine, data directory and service state per test, with the SDK stand-in's modes set.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/ServicesFixture.h"
#include "game/services/BootServices.h"
#include "game/services/PelmarDebug.h"
#include "platform/ads/MediationSdk.h"

namespace servicestest {

class ServicesTest : public DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    engine::Engine::Init();
    Main::Services::ResetServices();
  }
  void TearDown() override {
    // The engine goes down before the services are reset, and the data directory is given up last,
    // the reverse of its place in SetUp.
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    DataDirTest::TearDown();
  }

  void Configure(platform::ads::SdkOptions options) { platform::ads::MediationSdk::Configure(options); }

  static platform::ads::SdkOptions With(
      platform::ads::AdsMode ads,
      platform::ads::ConsentDialogState consent = platform::ads::ConsentDialogState::DoesNotApply,
      platform::ads::InitMode init = {}) {
    // Options not named here keep the defaults of SdkOptions.
    platform::ads::SdkOptions options;
    options.ads = ads;
    options.consent = consent;
    options.init = init;
    return options;
  }
  static platform::ads::SdkOptions WithConsent(platform::ads::ConsentDialogState consent) {
    return With(platform::ads::AdsMode::Complete, consent);
  }

  /// Starts the stand-in SDK and delivers its answer (no kit involved).
  static void InitSdkNow() {
    platform::ads::MediationSdk::InitializeSdk({});
    // InitializeSdk alone does not deliver the answer; tests that skip this helper run engine
    // frames instead.
    platform::ads::MediationSdk::Pump();
  }

  /// Lets the kit's log through at its default level.
  static void EnableKitLog() {
    PelmarStudios::Suite::PelmarDebug::Settings =
        std::make_shared<PelmarStudios::Suite::PelmarDebug::PelmarDebugSettings>();
  }

  bool LogContains(const std::string& text) const {
    return std::any_of(log_.begin(), log_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
  }
  int LogCount(const std::string& text) const {
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
  }
};

}  // namespace servicestest
