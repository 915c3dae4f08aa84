/*
 * Static access to the saved upgrades record, by named member or by upgrade type. Both ways reach
 * the same fields, so a level set through SetUpgradeLevel is the one the named getter reads. The
 * type-based pair first turns the type into a pointer to member through LevelOf, then reads or
 * writes like the others.
 */
#include "game/content/save/UpgradesInfo.h"

#include "game/content/save/BinarySerializer.h"

namespace Main::CoreModule {

namespace {

using Data = UpgradesInfo::UpgradesData;
using Serializer = BinarySerializer<Data>;

// Maps a type to its field, so reading and writing by type cannot disagree. A new upgrade type
// needs a case here.
int32_t Data::*LevelOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::Shield: return &Data::Shield;
    case UpgradeType::OfflineEarnings: return &Data::OfflineEarnings;
    case UpgradeType::GlacetteValue: return &Data::GlacetteValue;
  }
  // Reached by a number cast to the enum that matches no case, such as 3; both callers test for
  // null before using the pointer.
  return nullptr;
}

}  // namespace

int32_t UpgradesInfo::Shield() { return Serializer::Read().Shield; }
void UpgradesInfo::SetShield(int32_t value) { Serializer::WriteMember(&Data::Shield, value); }
int32_t UpgradesInfo::OfflineEarnings() { return Serializer::Read().OfflineEarnings; }
void UpgradesInfo::SetOfflineEarnings(int32_t value) { Serializer::WriteMember(&Data::OfflineEarnings, value); }
int32_t UpgradesInfo::GlacetteValue() { return Serializer::Read().GlacetteValue; }
void UpgradesInfo::SetGlacetteValue(int32_t value) { Serializer::WriteMember(&Data::GlacetteValue, value); }
engine::DateTime UpgradesInfo::OfflineEarningsTimeStamp() { return Serializer::Read().OfflineEarningsTimeStamp; }
void UpgradesInfo::SetOfflineEarningsTimeStamp(engine::DateTime value) {
  Serializer::WriteMember(&Data::OfflineEarningsTimeStamp, value);
}
bool UpgradesInfo::OfflineEarningsEnabled() { return Serializer::Read().OfflineEarningsEnabled; }
void UpgradesInfo::SetOfflineEarningsEnabled(bool value) {
  Serializer::WriteMember(&Data::OfflineEarningsEnabled, value);
}

int32_t UpgradesInfo::GetUpgradeLevel(UpgradeType type) {
  int32_t Data::*level = LevelOf(type);
  return level ? Serializer::Read().*level : 0;
}

void UpgradesInfo::SetUpgradeLevel(UpgradeType type, int32_t level) {
  if (int32_t Data::*member = LevelOf(type)) Serializer::WriteMember(member, level);
}

}  // namespace Main::CoreModule
