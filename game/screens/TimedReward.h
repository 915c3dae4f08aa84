#pragma once
// The cooldown of the store's video unlock: the last such unlock's UTC time stamp lives in the
// rewards record, so the six minutes run on while the game is closed. One per level scene.

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Main::CoreModule {

struct ItemInfo;

class TimedReward : public engine::Behaviour {
 public:
  static inline TimedReward* Instance = nullptr;
  /// The cooldown has run out.
  static inline engine::Event<> RewardReady;
  /// A random item was just unlocked for a video; the cooldown restarted.
  static inline engine::Event<> RewardClaimed;
  /// Raised with RewardClaimed: the UTC time the next video unlock becomes available.
  static inline engine::Event<engine::DateTime> TimerTriggered;

  static constexpr int32_t DefaultRewardTimerInSeconds = 360;

  /// The cooldown in seconds.
  int32_t rewardTimerInSeconds = DefaultRewardTimerInSeconds;

  bool IsRewardReady() const;
  /// Whole seconds left, from 0 to the cooldown; a clock set back before the stamp waits the cooldown
  /// at most.
  int32_t SecondsUntilReward() const;
  /// Moves the stamp so that that many seconds are left.
  void SetSecondsUntilReward(int32_t seconds);

  /// The seconds left for a cooldown and the seconds elapsed since the stamp (rounded halves to even,
  /// saturated to 32 bits).
  static int32_t SecondsLeft(int32_t cooldown, engine::DateTime stamp, engine::DateTime now);

  TimedReward();
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Check();
  void OnRandomItemUnlockedWithRV(ItemInfo item);

  engine::DateTime rewardTimeStamp;
  bool rewardReady = false;
};

}  // namespace Main::CoreModule
