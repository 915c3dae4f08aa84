/*
 * Copies remote values into static tuning fields once the ad SDK is ready. Start fills them at
 * once when the SDK is already up, and otherwise registers a handler that does so on the SDK's
 * event. Every read that succeeds overwrites its field, even with zero when neither the service
 * nor the settings table has a value.
 */
#include "game/services/RemoteConfigsTracker.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/RemoteConfig.h"
#include "platform/ads/MediationSdk.h"

namespace Main::CoreModule {

using PelmarStudios::Suite::RemoteConfig::RemoteConfig;
using Sdk = platform::ads::MediationSdk;

void RemoteConfigsTracker::Start() {
  if (!ClaimServiceInstance(this, Instance)) {
    duplicate_ = true;
    return;
  }
  // The handler is static and uses only static fields, so it stays valid after this component is
  // destroyed.
  if (Sdk::IsInitialized()) MapExperiments();
  else Sdk::OnSdkInitializedEvent.Add(&RemoteConfigsTracker::OnSdkInitialized);  // never removed
}

void RemoteConfigsTracker::OnDestroy() { ReleaseInstance(this, Instance); }

void RemoteConfigsTracker::OnSdkInitialized(platform::ads::SdkConfiguration) { MapExperiments(); }

void RemoteConfigsTracker::MapExperiments() {
  if (!Sdk::IsInitialized()) return;
  const char* current = "upgradeFlowChannel";
  // The error stays here: it must not reach the SDK's callback and the listeners after this one.
  try {
    // Out-of-range answers are limited, so 5 becomes 2 and -1 becomes 0.
    UpgradeFlowChannel = std::clamp(RemoteConfig::LoadremoteData<int32_t>(current), 0, 2);
    // The name is assigned inside the call, before the read, so the error below can tell which
    // variable failed.
    LevelsDistribution = RemoteConfig::LoadremoteData<int32_t>(current = "levelsDistribution");
    AdsAppOpenColdStart = RemoteConfig::LoadremoteData<int32_t>(current = "ads_appOpen_coldStart");
    AdsAppOpenResume = RemoteConfig::LoadremoteData<int32_t>(current = "ads_appOpen_resume");
    AdsAppOpenDelay = RemoteConfig::LoadremoteData<int32_t>(current = "ads_appOpen_delay");
    AdsAppOpenCooldown = RemoteConfig::LoadremoteData<int32_t>(current = "ads_appOpen_cooldown");
    TournamentOfferInterval = RemoteConfig::LoadremoteData<int32_t>(current = "tournamentOfferInterval");
  } catch (const RemoteConfig::ConversionError& e) {
    static bool reported = false;
    if (!reported)
      engine::Log::Error(std::string("Remote values not applied from \"") + current + "\" on: " + e.what());
    reported = true;
    // Listeners are not told of a partial fill.
    return;
  }
  ValuesAssigned.Invoke();
  IsInitialized = true;
}

// These values repeat the header's initialisers, so a changed default must be changed in both
// places.
void RemoteConfigsTracker::ResetValues() {
  Instance = nullptr;
  ValuesAssigned.Clear();
  IsInitialized = false;
  PlayerAssist = true;
  MagnetDuration = 25;
  ZoningEnabled = true;
  UpgradeFlowChannel = 0;
  LevelsDistribution = 0;
  AdsAppOpenColdStart = 0;
  AdsAppOpenResume = 0;
  AdsAppOpenDelay = 2;
  AdsAppOpenCooldown = 900;
  TournamentOfferInterval = 4;
}

}  // namespace Main::CoreModule
