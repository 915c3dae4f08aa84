/*
 * Gives each player value its own getter and setter over a single record file. Nothing is kept in
 * memory here: a setter reads the record, changes one member and writes it all back, so two
 * setters in a row mean two full rewrites. The lists may be null in the record, and their getters
 * then store a default before returning. Changes to the owned ids also raise ItemsModified.
 */
#include "game/content/save/PlayerInfo.h"

#include <limits>

#include "game/content/save/BinarySerializer.h"
#include "game/content/save/SavedRange.h"

namespace Main::CoreModule {

namespace {

using Data = PlayerInfo::PlayerData;
using Serializer = BinarySerializer<Data>;
using IdList = std::optional<std::vector<int32_t>>;

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

// A null list of owned ids is repaired through its setter before it is returned.
std::vector<int32_t> OwnedIds(IdList Data::*member, void (*set)(const std::vector<int32_t>&)) {
  // Only a null list goes on to the repair; one that is present but empty is returned as it is.
  if (IdList list = Serializer::Read().*member) return *list;
  set({0});
  // Read again because the write may have been refused, as for a held-back file. The list is then
  // still null, so the caller gets {0} and the next call tries the repair again.
  return (Serializer::Read().*member).value_or(std::vector<int32_t>{0});
}

void SetOwnedIds(IdList Data::*member, const std::vector<int32_t>& value) {
  // Raised only after a successful write, so a listener that reads the list back finds the new
  // ids. The repair in OwnedIds comes through here too, which means a plain getter can raise the
  // event.
  if (Serializer::WriteMember(member, IdList(value))) PlayerInfo::ItemsModified.Invoke();
}

}  // namespace

// Levels and attempts are given 1 as their lowest value, while Money is given 0.
int32_t PlayerInfo::LevelReached() { return ReadWithin(&Data::LevelReached, 1, kMaxCount, "LevelReached"); }
void PlayerInfo::SetLevelReached(int32_t value) { Serializer::WriteMember(&Data::LevelReached, value); }
int32_t PlayerInfo::GoldenLevelReached() {
  return ReadWithin(&Data::GoldenLevelReached, 1, kMaxCount, "GoldenLevelReached");
}
void PlayerInfo::SetGoldenLevelReached(int32_t value) { Serializer::WriteMember(&Data::GoldenLevelReached, value); }
int32_t PlayerInfo::CurrentLevelAttempts() {
  return ReadWithin(&Data::CurrentLevelAttempts, 1, kMaxCount, "CurrentLevelAttempts");
}
void PlayerInfo::SetCurrentLevelAttempts(int32_t value) { Serializer::WriteMember(&Data::CurrentLevelAttempts, value); }
int32_t PlayerInfo::GlacetteID() { return Serializer::Read().GlacetteID; }
void PlayerInfo::SetGlacetteID(int32_t value) { Serializer::WriteMember(&Data::GlacetteID, value); }
int32_t PlayerInfo::HandID() { return Serializer::Read().HandID; }
void PlayerInfo::SetHandID(int32_t value) { Serializer::WriteMember(&Data::HandID, value); }
int32_t PlayerInfo::Money() { return ReadWithin(&Data::Money, 0, kMaxCount, "Money"); }
void PlayerInfo::SetMoney(int32_t value) { Serializer::WriteMember(&Data::Money, value); }
bool PlayerInfo::GoldLevelAvailable() { return Serializer::Read().GoldLevelAvailable; }
void PlayerInfo::SetGoldLevelAvailable(bool value) { Serializer::WriteMember(&Data::GoldLevelAvailable, value); }
bool PlayerInfo::RVMagnetActive() { return Serializer::Read().RVMagnetActive; }
void PlayerInfo::SetRVMagnetActive(bool value) { Serializer::WriteMember(&Data::RVMagnetActive, value); }

std::vector<int32_t> PlayerInfo::UnlockedGlacettes() {
  return OwnedIds(&Data::UnlockedGlacettes, &SetUnlockedGlacettes);
}
std::vector<int32_t> PlayerInfo::UnlockedHands() { return OwnedIds(&Data::UnlockedHands, &SetUnlockedHands); }
void PlayerInfo::SetUnlockedGlacettes(const std::vector<int32_t>& value) {
  SetOwnedIds(&Data::UnlockedGlacettes, value);
}
void PlayerInfo::SetUnlockedHands(const std::vector<int32_t>& value) { SetOwnedIds(&Data::UnlockedHands, value); }

std::vector<ItemInfo> PlayerInfo::ItemsReadyToUnlock() {
  if (auto items = Serializer::Read().ItemsReadyToUnlock) return *items;
  SetItemsReadyToUnlock({});
  return Serializer::Read().ItemsReadyToUnlock.value_or(std::vector<ItemInfo>{});
}

// Raises no event, unlike the setters of owned ids. An empty list is stored as present, not null,
// which is what ends the repair in the getter.
void PlayerInfo::SetItemsReadyToUnlock(const std::vector<ItemInfo>& value) {
  Serializer::WriteMember(&Data::ItemsReadyToUnlock, std::optional<std::vector<ItemInfo>>(value));
}

}  // namespace Main::CoreModule
