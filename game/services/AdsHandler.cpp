/*
 * Waits until the ad module has reported its start, then hooks the SDK's rewarded callbacks and
 * requests the first video. From then on the callbacks keep the cycle going: a hidden video or a
 * failed display requests the next one at once, a failed load requests one after a growing delay.
 * Update repeats first requests that the module has not processed yet. The labelled events carry
 * the name stored by the last accepted show request.
 */
#include "game/services/AdsHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/content/save/PlayerInfo.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/MAXHandler.h"

namespace Main::CoreModule {

using PelmarStudios::Suite::PelmarAdType;
using PelmarStudios::Suite::PelmarAdTypeFlag;
using Sdk = platform::ads::MediationSdk;

// The exponent stops at 6, so the third failure waits 2^3 = 8 s, while the sixth and the tenth
// both wait 64 s.
float AdsHandler::RetryDelay(int32_t attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void AdsHandler::Awake() {
  if (!ClaimServiceInstance(this, Instance)) {
    // Tells OnDestroy that this copy never hooked anything and does not own Instance, so it must
    // leave both alone.
    duplicate_ = true;
    return;
  }
  // The module may have finished its start before this object wakes, so its state is asked first
  // and the event is awaited only if it is not up yet.
  if (MAXHandler::Instance && MAXHandler::Instance->IsInitialized()) StartRewardedHandling();
  else MAXHandler::Initialized.Add(this, &AdsHandler::StartRewardedHandling);
}

void AdsHandler::OnDestroy() {
  if (duplicate_) return;
  MAXHandler::Initialized.Remove(this, &AdsHandler::StartRewardedHandling);
  // The SDK's events are static and the handlers capture this, so they have to be unhooked before
  // the object goes.
  if (subscribed_) {
    Sdk::Rewarded.OnAdLoadedEvent.Remove(this);
    Sdk::Rewarded.OnAdLoadFailedEvent.Remove(this);
    Sdk::Rewarded.OnAdDisplayedEvent.Remove(this);
    Sdk::Rewarded.OnAdClickedEvent.Remove(this);
    Sdk::Rewarded.OnAdRevenuePaidEvent.Remove(this);
    Sdk::Rewarded.OnAdHiddenEvent.Remove(this);
    Sdk::Rewarded.OnAdDisplayFailedEvent.Remove(this);
    Sdk::Rewarded.OnAdReceivedRewardEvent.Remove(this);
  }
  ReleaseInstance(this, Instance);
}

void AdsHandler::StartRewardedHandling() {
  using platform::ads::AdInfo;
  using platform::ads::ErrorInfo;
  subscribed_ = true;
  // A successful load ends the run of failures, so the next failure starts again at 2 s.
  Sdk::Rewarded.OnAdLoadedEvent.Add(this, [this](const std::string&, const AdInfo&) { rewardedRetryAttempt = 0; });
  Sdk::Rewarded.OnAdLoadFailedEvent.Add(this, [this](const std::string&, const ErrorInfo&) {
    // Counted before the delay is computed, so the first failure waits 2^1 = 2 s and not 2^0 = 1
    // s.
    ++rewardedRetryAttempt;
    // Each failure schedules its own reload; earlier ones are not cancelled.
    StartCoroutine(LoadRewardedAfter(RetryDelay(rewardedRetryAttempt)));
  });
  Sdk::Rewarded.OnAdDisplayedEvent.Add(this,
                                       [this](const std::string&, const AdInfo&) { LabeledRVShow.Invoke(rvName); });
  Sdk::Rewarded.OnAdClickedEvent.Add(this,
                                     [this](const std::string&, const AdInfo&) { LabeledRVClicked.Invoke(rvName); });
  Sdk::Rewarded.OnAdRevenuePaidEvent.Add(this, [](const std::string&, const AdInfo&) {});
  Sdk::Rewarded.OnAdHiddenEvent.Add(this, [this](const std::string&, const AdInfo&) {
    LoadRewarded();
    RewardedAdHidden.Invoke();
  });
  // A failed display also raises RewardedAdHidden, so whoever waits for the end of a video is
  // released although none was shown.
  Sdk::Rewarded.OnAdDisplayFailedEvent.Add(this, [this](const std::string&, const ErrorInfo&, const AdInfo&) {
    LoadRewarded();
    RewardedAdHidden.Invoke();
    LabeledRVShowFailed.Invoke(rvName);
  });
  Sdk::Rewarded.OnAdReceivedRewardEvent.Add(this,
                                            [this](const std::string&, const platform::ads::Reward&, const AdInfo&) {
                                              LabeledRVEnded.Invoke(rvName);
                                              RewardedAdCompleted.Invoke();
                                            });
  if (MAXHandler::Instance) MAXHandler::Instance->LoadAds(PelmarAdTypeFlag::Rewarded);
  rewardedLoadRequestTimeStamp = engine::Time::time();
}

void AdsHandler::LoadRewarded() {
  if (MAXHandler::Instance) MAXHandler::Instance->LoadAds(PelmarAdTypeFlag::Rewarded);
}

engine::Routine AdsHandler::LoadRewardedAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  LoadRewarded();
}

void AdsHandler::Update() {
  // Until the module confirms a first request per unit, repeat it every frame after 5 s (consent pending).
  struct UnitState {
    // A reference, so marking the unit as started below writes to the member and later frames skip
    // it.
    bool& started;
    float base;
    bool (MAXHandler::*processed)() const;
    PelmarAdTypeFlag flag;
  };
  UnitState units[] = {
      {interstitialLoadInitialized, interstitialLoadRequestTimeStamp,
       &MAXHandler::FirstInterstitialLoadRequestProcessed, PelmarAdTypeFlag::Interstitial},
      {rewardedLoadInitialized, rewardedLoadRequestTimeStamp, &MAXHandler::FirstRewardedAdLoadRequestProcessed,
       PelmarAdTypeFlag::Rewarded},
  };
  for (UnitState& unit : units) {
    if (unit.started) continue;
    MAXHandler* max = MAXHandler::Instance;
    if (!max || !max->IsInitialized()) continue;
    // LoadAds marks the request as processed only once consent no longer holds it back, so the
    // repeats end on the frame after the first call that gets through.
    if ((max->*unit.processed)()) unit.started = true;
    else if (engine::Time::time() >= unit.base + 5.0f) max->LoadAds(unit.flag);
  }
}

bool AdsHandler::IsRewardedAdReady() {
  if (!MAXHandler::Instance) return false;
  return MAXHandler::Instance->CanShowAd(PelmarAdType::Rewarded, PlayerInfo::LevelReached());
}

void AdsHandler::ShowRewardedAd(const std::string& name) {
  // Checked before the name is stored, so a refused request cannot relabel the events of an
  // earlier video.
  if (!IsRewardedAdReady()) return;
  rvName = name;
  PelmarStudios::Suite::PelmarAds::ShowRewarded<MAXHandler>(name, PlayerInfo::LevelReached());
}

bool AdsHandler::IsInterstitialAdReady() {
  if (MAXHandler::Instance) MAXHandler::Instance->CanShowAd(PelmarAdType::Interstitial, PlayerInfo::LevelReached());
  return false;
}

}  // namespace Main::CoreModule
