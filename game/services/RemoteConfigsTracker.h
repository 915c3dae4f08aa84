#pragma once
// Tuning values that the remote-variable service may override; each holds its default until the
// first fill, which runs once the ad SDK reports itself initialised. One per run, kept across loads.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace platform::ads {
struct SdkConfiguration;
}

namespace Main::CoreModule {

class RemoteConfigsTracker : public engine::Behaviour {
 public:
  static inline RemoteConfigsTracker* Instance = nullptr;
  /// Raised after every completed fill, while IsInitialized is still false on the first.
  static inline engine::Event<> ValuesAssigned;
  static inline bool IsInitialized = false;

  static inline bool PlayerAssist = true;
  static inline int32_t MagnetDuration = 25;
  static inline bool ZoningEnabled = true;
  /// Which upgrade steps cost a rewarded video ("upgradeFlowChannel", limited to 0..2).
  static inline int32_t UpgradeFlowChannel = 0;
  /// Bucket of the standard level order ("levelsDistribution"), stored as read.
  static inline int32_t LevelsDistribution = 0;
  static inline int32_t AdsAppOpenColdStart = 0;
  static inline int32_t AdsAppOpenResume = 0;
  static inline int32_t AdsAppOpenDelay = 2;
  static inline int32_t AdsAppOpenCooldown = 900;
  static inline int32_t TournamentOfferInterval = 4;

  static void OverrideLevelsDistribution(int32_t value) { LevelsDistribution = value; }

  /// Reads the remote values in their fixed order; does nothing before the SDK is up. A value that
  /// does not convert stops the fill there (logged once): the values read so far stay stored.
  static void MapExperiments();

  /// Back to the built-in defaults, with no listeners (tests).
  static void ResetValues();

  void Start() override;
  void OnDestroy() override;

 private:
  static void OnSdkInitialized(platform::ads::SdkConfiguration configuration);
  bool duplicate_ = false;
};

}  // namespace Main::CoreModule

namespace Main {
using CoreModule::RemoteConfigsTracker;
}
