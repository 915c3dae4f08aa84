#pragma once
// The ad facade, the one place the game asks for ads: keeps one rewarded video loaded once the SDK is
// up and turns the SDK's rewarded-video callbacks into its own events, in a fixed order (reward before
// hidden). No interstitial is ever shown. One per run, kept across scene loads.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Main::CoreModule {

class AdsHandler : public engine::Behaviour {
 public:
  static inline AdsHandler* Instance = nullptr;

  static inline engine::Event<> InterstitialAdHidden;  // never raised
  static inline engine::Event<> RewardedAdCompleted;
  static inline engine::Event<> RewardedAdHidden;
  static inline engine::Event<std::string> LabeledRVShow;
  static inline engine::Event<std::string> LabeledRVShowFailed;
  static inline engine::Event<std::string> LabeledRVEnded;
  static inline engine::Event<std::string> LabeledRVClicked;

  /// The module exists, the SDK is up, the reached level is at least 1 and a video is loaded. No side effect.
  bool IsRewardedAdReady();
  /// Whether the facade exists and has a video ready: what every video button asks.
  static bool RewardedAdReady() { return Instance && Instance->IsRewardedAdReady(); }
  /// Nothing at all unless a video is ready; otherwise shows it under rvName. The outcome comes as events.
  void ShowRewardedAd(const std::string& rvName);
  bool IsInterstitialAdReady();
  void ShowInterstitialAd() {}

  int32_t rewardedRetryAttempt = 0;
  float interstitialLoadRequestTimeStamp = 0.0f;
  bool interstitialLoadInitialized = false;
  float rewardedLoadRequestTimeStamp = 0.0f;
  bool rewardedLoadInitialized = false;
  std::string rvName;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Seconds before the reload after the n-th consecutive load failure (n >= 1): 2, 4, ... 64.
  static float RetryDelay(int32_t attempt);

 private:
  void StartRewardedHandling();
  void LoadRewarded();
  engine::Routine LoadRewardedAfter(float seconds);
  bool duplicate_ = false;
  bool subscribed_ = false;
};

}  // namespace Main::CoreModule
