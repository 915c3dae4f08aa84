#pragma once
// The store's purchase counters, its video-unlock time stamp and the progression bar, saved.
// Every read decodes "/rewards.dat" and every write rewrites it whole; nothing is cached. Main
// thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/content/save/ItemInfo.h"

namespace Main::CoreModule {

class RewardsInfo {
 public:
  /// The record as the file holds it, members in their recorded order, with a fresh installation's
  /// defaults.
  struct RewardsData {
    static constexpr std::string_view ClassName = "Main.CoreModule.RewardsInfo+RewardsData";
    static constexpr std::string_view FileName = "/rewards.dat";

    int32_t RandomItemsPurchasedWithCoinsCount = 0;
    int32_t RandomItemsPurchasedWithRVCount = 0;
    int32_t ProgressionItemsCompletedCount = 0;
    bool AwardedFreeRewardPostProgressionRV = false;
    engine::DateTime TimedRewardTimeStamp;
    ItemInfo ProgressionReward;
    float ProgressionRewardProgress = 0.0f;

    bool operator==(const RewardsData&) const = default;

    template <class Self, class Visit>
    static void Members(Self& self, Visit& visit) {
      visit("RandomItemsPurchasedWithCoinsCount", self.RandomItemsPurchasedWithCoinsCount);
      visit("RandomItemsPurchasedWithRVCount", self.RandomItemsPurchasedWithRVCount);
      visit("ProgressionItemsCompletedCount", self.ProgressionItemsCompletedCount);
      visit("AwardedFreeRewardPostProgressionRV", self.AwardedFreeRewardPostProgressionRV);
      visit("TimedRewardTimeStamp", self.TimedRewardTimeStamp);
      visit("ProgressionReward", self.ProgressionReward);
      visit("ProgressionRewardProgress", self.ProgressionRewardProgress);
    }
  };

  static int32_t RandomItemsPurchasedWithCoinsCount();
  static void SetRandomItemsPurchasedWithCoinsCount(int32_t value);
  static int32_t RandomItemsPurchasedWithRVCount();
  static void SetRandomItemsPurchasedWithRVCount(int32_t value);
  static int32_t ProgressionItemsCompletedCount();
  static void SetProgressionItemsCompletedCount(int32_t value);
  static bool AwardedFreeRewardPostProgressionRV();
  static void SetAwardedFreeRewardPostProgressionRV(bool value);
  /// UTC; 0001-01-01 00:00 until first written. The kind is stored as given.
  static engine::DateTime TimedRewardTimeStamp();
  static void SetTimedRewardTimeStamp(engine::DateTime value);
  static ItemInfo ProgressionReward();
  static void SetProgressionReward(ItemInfo value);
  /// 0 to 1: a saved value outside reads as the nearest end (NaN as 0), logged, and the file is repaired.
  static float ProgressionRewardProgress();
  static void SetProgressionRewardProgress(float value);
};

}  // namespace Main::CoreModule
