/*
 * Static access to the saved rewards record, with no state of its own. A getter takes one member
 * from a freshly read record, and a setter hands the serializer a pointer to the member with its
 * new value. Changing two members therefore takes two separate writes, and raising a counter takes
 * a read followed by a write. The progress getter is the exception, since it may also write.
 */
#include "game/content/save/RewardsInfo.h"

#include "game/content/save/BinarySerializer.h"
#include "game/content/save/SavedRange.h"

namespace Main::CoreModule {

namespace {
using Data = RewardsInfo::RewardsData;
using Serializer = BinarySerializer<Data>;
}  // namespace

int32_t RewardsInfo::RandomItemsPurchasedWithCoinsCount() {
  return Serializer::Read().RandomItemsPurchasedWithCoinsCount;
}
void RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(int32_t value) {
  Serializer::WriteMember(&Data::RandomItemsPurchasedWithCoinsCount, value);
}
int32_t RewardsInfo::RandomItemsPurchasedWithRVCount() { return Serializer::Read().RandomItemsPurchasedWithRVCount; }
void RewardsInfo::SetRandomItemsPurchasedWithRVCount(int32_t value) {
  Serializer::WriteMember(&Data::RandomItemsPurchasedWithRVCount, value);
}
int32_t RewardsInfo::ProgressionItemsCompletedCount() { return Serializer::Read().ProgressionItemsCompletedCount; }
void RewardsInfo::SetProgressionItemsCompletedCount(int32_t value) {
  Serializer::WriteMember(&Data::ProgressionItemsCompletedCount, value);
}
bool RewardsInfo::AwardedFreeRewardPostProgressionRV() { return Serializer::Read().AwardedFreeRewardPostProgressionRV; }
void RewardsInfo::SetAwardedFreeRewardPostProgressionRV(bool value) {
  Serializer::WriteMember(&Data::AwardedFreeRewardPostProgressionRV, value);
}
engine::DateTime RewardsInfo::TimedRewardTimeStamp() { return Serializer::Read().TimedRewardTimeStamp; }
void RewardsInfo::SetTimedRewardTimeStamp(engine::DateTime value) {
  Serializer::WriteMember(&Data::TimedRewardTimeStamp, value);
}
ItemInfo RewardsInfo::ProgressionReward() { return Serializer::Read().ProgressionReward; }
void RewardsInfo::SetProgressionReward(ItemInfo value) { Serializer::WriteMember(&Data::ProgressionReward, value); }
float RewardsInfo::ProgressionRewardProgress() {
  // A stored 1.3 reads as 1, and -0.2 or NaN as 0; in those cases this read also writes the
  // corrected value back.
  return ReadWithin(&Data::ProgressionRewardProgress, 0.0f, 1.0f, "ProgressionRewardProgress");
}
// The value is passed on without a range check here; the limits are applied by the getter.
void RewardsInfo::SetProgressionRewardProgress(float value) {
  Serializer::WriteMember(&Data::ProgressionRewardProgress, value);
}

}  // namespace Main::CoreModule
