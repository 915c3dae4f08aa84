#include "game/screens/TimedReward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/content/save/ItemInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/helpers/PublishedInstance.h"
#include "game/screens/Store.h"

namespace Main::CoreModule {
namespace {

/// Whole seconds between the two times as a 32-bit float rounded halves to even, saturated to 32 bits
/// (a fresh installation's stamp is two thousand years back).
int32_t ElapsedSeconds(engine::DateTime stamp, engine::DateTime now) {
  const float seconds = std::nearbyint(static_cast<float>((now - stamp).TotalSeconds()));
  constexpr float Limit = 2147483648.0f;
  if (seconds >= Limit) return std::numeric_limits<int32_t>::max();
  if (seconds < -Limit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

}  // namespace

int32_t TimedReward::SecondsLeft(int32_t cooldown, engine::DateTime stamp, engine::DateTime now) {
  const int64_t left = int64_t{cooldown} - ElapsedSeconds(stamp, now);
  // A clock set back before the stamp would otherwise lock the video unlock for as long as it went back.
  return static_cast<int32_t>(std::clamp<int64_t>(left, 0, std::max(cooldown, 0)));
}

TimedReward::TimedReward() {
  ListenWhileEnabled(UIModule::Store::RandomItemUnlockedWithRV, &TimedReward::OnRandomItemUnlockedWithRV);
}

void TimedReward::Awake() {
  Instance = this;
  rewardTimeStamp = RewardsInfo::TimedRewardTimeStamp();
  Check();
}

void TimedReward::Update() { Check(); }

void TimedReward::OnDestroy() { ReleaseInstance(this, Instance); }

bool TimedReward::IsRewardReady() const { return SecondsUntilReward() == 0; }

int32_t TimedReward::SecondsUntilReward() const {
  return SecondsLeft(rewardTimerInSeconds, rewardTimeStamp, engine::DateTime::UtcNow());
}

void TimedReward::SetSecondsUntilReward(int32_t seconds) {
  const int32_t waited = rewardTimerInSeconds - std::clamp(seconds, 0, std::max(rewardTimerInSeconds, 0));
  rewardTimeStamp = engine::DateTime::UtcNow().AddSeconds(-static_cast<double>(waited));
  rewardReady = false;
}

void TimedReward::Check() {
  if (rewardReady || SecondsUntilReward() != 0) return;
  rewardReady = true;
  RewardReady.Invoke();
}

void TimedReward::OnRandomItemUnlockedWithRV(ItemInfo) {
  const engine::DateTime now = engine::DateTime::UtcNow();
  RewardsInfo::SetTimedRewardTimeStamp(now);
  const engine::DateTime next = now.AddSeconds(rewardTimerInSeconds);
  rewardTimeStamp = RewardsInfo::TimedRewardTimeStamp();
  rewardReady = false;
  RewardClaimed.Invoke();
  TimerTriggered.Invoke(next);
}

}  // namespace Main::CoreModule
