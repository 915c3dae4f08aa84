// The accessors' properties against the reference files, both ways, and on a fresh installation.

#include <cstring>
#include <functional>
#include <sstream>

#include "SaveFixture.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/content/save/UpgradesInfo.h"

namespace {

using namespace Main::CoreModule;
using savetest::SaveTest;

// Values in the notation of the .expected files.
std::string Show(int32_t v) { return std::to_string(v); }
// The capital letter matters: Parse<bool> compares with exactly "True".
std::string Show(bool v) { return v ? "True" : "False"; }
std::string Show(engine::DateTime v) { return nrbftest::DateText(v); }
// Compares floats by their bits, so NaN can be matched and no decimal rounding creeps in.
std::string Show(float v) { return nrbftest::FloatBits(v); }
// Type and value joined by a colon, as in "1:4". The comma stays free to separate list items.
std::string Show(ItemInfo v) { return Show(static_cast<int32_t>(v.ItemType)) + ":" + Show(v.Value); }
// An empty list gives "[]" and three numbers give "[0,5,7]". The overloads for the plain types
// have to stand above this template, since a call with an int32_t or float is looked up where the
// template is defined.
template <class T>
std::string Show(const std::vector<T>& list) {
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + Show(list[i]);
  return text + "]";
}

// Declared without a body, so a property whose type has no specialisation below fails to build
// instead of being parsed wrongly.
template <class T>
T Parse(const std::string& text);
template <>
int32_t Parse(const std::string& text) {
  return std::stoi(text);
}
// Any text other than "True" counts as false, including "true".
template <>
bool Parse(const std::string& text) {
  return text == "True";
}
template <>
engine::DateTime Parse(const std::string& text) {
  // The text is ticks, a slash and the kind: "639337788000000000/1" gives 639337788000000000 ticks
  // and kind 1. The ticks exceed 32 bits, hence stoll.
  const auto slash = text.find('/');
  return engine::DateTime(std::stoll(text.substr(0, slash)),
                          static_cast<engine::DateTimeKind>(std::stoi(text.substr(slash + 1))));
}
template <>
float Parse(const std::string& text) {
  // Reads the hexadecimal digits as the bit pattern, not as a number: "3fc00000" becomes 1.5. The
  // memcpy carries the bits over unchanged without breaking the aliasing rules.
  const auto bits = static_cast<uint32_t>(std::stoul(text, nullptr, 16));
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
template <>
ItemInfo Parse(const std::string& text) {
  // "1:4" splits at the colon into type 1 and value 4. The type is cast without a range check.
  const auto colon = text.find(':');
  return {static_cast<ItemType>(std::stoi(text.substr(0, colon))), std::stoi(text.substr(colon + 1))};
}
template <class T>
std::vector<T> ParseList(const std::string& text) {
  std::vector<T> list;
  // Cuts off the first and last character, so the text must carry both brackets. "[0,5]" leaves
  // "0,5" and yields two items; "[]" leaves an empty stream, the first getline fails and the list
  // stays empty.
  std::stringstream items(text.substr(1, text.size() - 2));
  for (std::string item; std::getline(items, item, ',');) list.push_back(Parse<T>(item));
  return list;
}
// Function templates can't be partially specialised, so each list type needs its own full
// specialisation that forwards to ParseList.
template <>
std::vector<int32_t> Parse(const std::string& text) {
  return ParseList<int32_t>(text);
}
template <>
std::vector<ItemInfo> Parse(const std::string& text) {
  return ParseList<ItemInfo>(text);
}

// One property of one record file, read and written as text.
struct Property {
  std::string file;
  std::string name;
  std::function<std::string()> get;
  // Takes the same notation that get returns, so a value can go through both as text.
  std::function<void(const std::string&)> set;
};

// T comes from the getter alone. The setter has its own template parameter because it may take its
// argument by value or by const reference, and the parsed T has to suit either.
template <class T, class Setter>
Property Prop(std::string file, std::string name, T (*get)(), Setter set) {
  return {std::move(file), std::move(name), [get] { return Show(get()); },
          [set](const std::string& text) { set(Parse<T>(text)); }};
}

const std::vector<Property>& Properties() {
  // Built on the first call and kept until the program ends, so the pointers that Find hands out
  // stay valid.
  static const std::vector<Property> all = {
      Prop("player.dat", "LevelReached", &PlayerInfo::LevelReached, &PlayerInfo::SetLevelReached),
      Prop("player.dat", "GoldenLevelReached", &PlayerInfo::GoldenLevelReached, &PlayerInfo::SetGoldenLevelReached),
      Prop("player.dat", "CurrentLevelAttempts", &PlayerInfo::CurrentLevelAttempts,
           &PlayerInfo::SetCurrentLevelAttempts),
      Prop("player.dat", "GlacetteID", &PlayerInfo::GlacetteID, &PlayerInfo::SetGlacetteID),
      Prop("player.dat", "HandID", &PlayerInfo::HandID, &PlayerInfo::SetHandID),
      Prop("player.dat", "Money", &PlayerInfo::Money, &PlayerInfo::SetMoney),
      Prop("player.dat", "GoldLevelAvailable", &PlayerInfo::GoldLevelAvailable, &PlayerInfo::SetGoldLevelAvailable),
      Prop("player.dat", "RVMagnetActive", &PlayerInfo::RVMagnetActive, &PlayerInfo::SetRVMagnetActive),
      Prop("player.dat", "ItemsReadyToUnlock", &PlayerInfo::ItemsReadyToUnlock, &PlayerInfo::SetItemsReadyToUnlock),
      Prop("player.dat", "UnlockedGlacettes", &PlayerInfo::UnlockedGlacettes, &PlayerInfo::SetUnlockedGlacettes),
      Prop("player.dat", "UnlockedHands", &PlayerInfo::UnlockedHands, &PlayerInfo::SetUnlockedHands),
      Prop("rewards.dat", "RandomItemsPurchasedWithCoinsCount", &RewardsInfo::RandomItemsPurchasedWithCoinsCount,
           &RewardsInfo::SetRandomItemsPurchasedWithCoinsCount),
      Prop("rewards.dat", "RandomItemsPurchasedWithRVCount", &RewardsInfo::RandomItemsPurchasedWithRVCount,
           &RewardsInfo::SetRandomItemsPurchasedWithRVCount),
      Prop("rewards.dat", "ProgressionItemsCompletedCount", &RewardsInfo::ProgressionItemsCompletedCount,
           &RewardsInfo::SetProgressionItemsCompletedCount),
      Prop("rewards.dat", "AwardedFreeRewardPostProgressionRV", &RewardsInfo::AwardedFreeRewardPostProgressionRV,
           &RewardsInfo::SetAwardedFreeRewardPostProgressionRV),
      Prop("rewards.dat", "TimedRewardTimeStamp", &RewardsInfo::TimedRewardTimeStamp,
           &RewardsInfo::SetTimedRewardTimeStamp),
      Prop("rewards.dat", "ProgressionReward", &RewardsInfo::ProgressionReward, &RewardsInfo::SetProgressionReward),
      Prop("rewards.dat", "ProgressionRewardProgress", &RewardsInfo::ProgressionRewardProgress,
           &RewardsInfo::SetProgressionRewardProgress),
      Prop("upgrades.dat", "Shield", &UpgradesInfo::Shield, &UpgradesInfo::SetShield),
      Prop("upgrades.dat", "OfflineEarnings", &UpgradesInfo::OfflineEarnings, &UpgradesInfo::SetOfflineEarnings),
      Prop("upgrades.dat", "GlacetteValue", &UpgradesInfo::GlacetteValue, &UpgradesInfo::SetGlacetteValue),
      Prop("upgrades.dat", "OfflineEarningsTimeStamp", &UpgradesInfo::OfflineEarningsTimeStamp,
           &UpgradesInfo::SetOfflineEarningsTimeStamp),
      Prop("upgrades.dat", "OfflineEarningsEnabled", &UpgradesInfo::OfflineEarningsEnabled,
           &UpgradesInfo::SetOfflineEarningsEnabled),
  };
  return all;
}

// Returns null for a member that has no row in the table. The loops over expected files use that
// to skip such members; a test that names a member itself needs a row for it.
const Property* Find(const std::string& file, const std::string& name) {
  for (const Property& p : Properties())
    if (p.file == file && p.name == name) return &p;
  return nullptr;
}

// The parameter is the name of a reference file, such as "player-played", from which RecordFile
// derives "player.dat".
class RecordProperties : public SaveTest, public ::testing::WithParamInterface<std::string> {
 protected:
  std::string RecordFile() const { return RecordFileOf(GetParam()); }
};

TEST_P(RecordProperties, ReadWhatTheReferenceFileHolds) {
  // The bytes are kept so that the end of the test can prove the reads left the file alone.
  const std::string bytes = Install(GetParam());
  for (const auto& [member, value] : nrbftest::ReadExpected(GetParam())) {
    if (const Property* p = Find(RecordFile(), member)) {
      EXPECT_EQ(p->get(), value) << member;
    }
  }
  // Reads never write.
  EXPECT_EQ(Read(file(RecordFile())), bytes);
  // Also rules out a second file, such as a temporary or backup one, left beside the record.
  EXPECT_EQ(Entries(), std::vector<std::string>{RecordFile()});
}

TEST_P(RecordProperties, WritingTheReferenceValuesGivesTheReferenceFile) {
  // Starts from an empty directory and sets the members one at a time, so each write has to keep
  // what the earlier ones stored.
  for (const auto& [member, value] : nrbftest::ReadExpected(GetParam()))
    if (const Property* p = Find(RecordFile(), member)) p->set(value);
  // A comparison of whole files is stricter than reading the properties back: it also covers
  // layout and the members that have no property here.
  EXPECT_EQ(Read(file(RecordFile())), AsText(nrbftest::ReadReference(GetParam())));
  EXPECT_EQ(Entries(), std::vector<std::string>{RecordFile()});
}

INSTANTIATE_TEST_SUITE_P(SaveRecords, RecordProperties, ::testing::ValuesIn(nrbftest::kReferenceFiles),
                         nrbftest::CaseName);

TEST_F(SaveTest, FreshInstallationReadsTheDefaultsAndCreatesNoFile) {
  for (const char* reference : {"player-default", "rewards-default", "upgrades-default"}) {
    for (const auto& [member, value] : nrbftest::ReadExpected(reference)) {
      if (const Property* p = Find(RecordFileOf(reference), member)) {
        EXPECT_EQ(p->get(), value) << member;
      }
    }
  }
  // Reading a default must not save it, unlike reading a list stored as null, which rewrites the
  // file.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SaveTest, FirstWriteCreatesTheFileWithEveryOtherMemberAtItsDefault) {
  struct Case {
    const char* file;
    const char* member;
    const char* value;
    const char* defaults;
  };
  for (const Case c : {Case{"player.dat", "Money", "250", "player-default"},
                       Case{"rewards.dat", "ProgressionReward", "1:4", "rewards-default"},
                       Case{"upgrades.dat", "OfflineEarningsTimeStamp", "639337788000000000/1", "upgrades-default"}}) {
    // With no file present, this one write has to produce a complete record.
    Find(c.file, c.member)->set(c.value);
    EXPECT_EQ(Entries(), std::vector<std::string>{c.file});
    for (const auto& [member, value] : nrbftest::ReadExpected(c.defaults)) {
      if (const Property* p = Find(c.file, member)) {
        // The member just written must show the new value and the others their defaults. For
        // "Money" that means "250", while LevelReached still shows what player-default lists.
        EXPECT_EQ(p->get(), member == c.member ? c.value : value) << member;
      }
    }
    // The next case expects its own file to be the sole entry.
    Clear();
  }
}

TEST_F(SaveTest, UpgradeLevelsByType) {
  Install("upgrades-played");
  // The three levels differ, so a type mapped to the wrong upgrade would show up.
  EXPECT_EQ(UpgradesInfo::GetUpgradeLevel(UpgradeType::Shield), 1);
  EXPECT_EQ(UpgradesInfo::GetUpgradeLevel(UpgradeType::OfflineEarnings), 7);
  EXPECT_EQ(UpgradesInfo::GetUpgradeLevel(UpgradeType::GlacetteValue), 12);

  UpgradesInfo::SetUpgradeLevel(UpgradeType::Shield, 2);
  UpgradesInfo::SetUpgradeLevel(UpgradeType::OfflineEarnings, 8);
  UpgradesInfo::SetUpgradeLevel(UpgradeType::GlacetteValue, 13);
  // Reads back through the named properties, which ties the access by type to the same stored
  // values.
  EXPECT_EQ(UpgradesInfo::Shield(), 2);
  EXPECT_EQ(UpgradesInfo::OfflineEarnings(), 8);
  EXPECT_EQ(UpgradesInfo::GlacetteValue(), 13);
}

TEST_F(SaveTest, UpgradeTypesThatNameNoUpgradeReadZeroAndWriteNothing) {
  const UpgradeType outside[] = {static_cast<UpgradeType>(-1), static_cast<UpgradeType>(3),
                                 static_cast<UpgradeType>(1000)};
  // First without a file: an ignored write must not create one either.
  for (UpgradeType type : outside) UpgradesInfo::SetUpgradeLevel(type, 5);
  EXPECT_TRUE(Entries().empty());

  // Then with a stored record, where neither the zero read nor the ignored write may change a
  // byte.
  const std::string bytes = Install("upgrades-played");
  for (UpgradeType type : outside) {
    EXPECT_EQ(UpgradesInfo::GetUpgradeLevel(type), 0);
    UpgradesInfo::SetUpgradeLevel(type, 5);
  }
  EXPECT_EQ(Read(file("upgrades.dat")), bytes);
}

// A damaged or edited save: a value outside its range reads as the nearest valid one, logged once,
// since the read repairs the file.
TEST_F(SaveTest, ValuesOutsideTheirRangeReadAsTheNearestValidOne) {
  struct Case {
    const char* file;
    const char* member;
    // Stored and reads use the notation of Show, so the floats are bit patterns.
    const char* stored;
    const char* reads;
  };
  const Case cases[] = {
      {"player.dat", "LevelReached", "0", "1"},
      {"player.dat", "LevelReached", "-5", "1"},
      {"player.dat", "LevelReached", "-2147483648", "1"},
      {"player.dat", "LevelReached", "2147483647", "2147483647"},
      {"player.dat", "GoldenLevelReached", "0", "1"},
      {"player.dat", "GoldenLevelReached", "-2147483648", "1"},
      {"player.dat", "CurrentLevelAttempts", "0", "1"},
      {"player.dat", "CurrentLevelAttempts", "-1", "1"},
      {"player.dat", "Money", "-1", "0"},
      {"player.dat", "Money", "-2147483648", "0"},
      {"player.dat", "Money", "0", "0"},
      {"rewards.dat", "ProgressionRewardProgress", "7fc00000", "00000000"},  // NaN
      {"rewards.dat", "ProgressionRewardProgress", "ff800000", "00000000"},  // minus infinity
      {"rewards.dat", "ProgressionRewardProgress", "bf000000", "00000000"},  // -0.5
      {"rewards.dat", "ProgressionRewardProgress", "3fc00000", "3f800000"},  // 1.5
      {"rewards.dat", "ProgressionRewardProgress", "7f800000", "3f800000"},  // infinity
      {"rewards.dat", "ProgressionRewardProgress", "3f800000", "3f800000"},  // 1
  };
  // Filters the log afresh on each call, so later calls also see lines added since.
  auto warnings = [this] {
    std::vector<std::string> lines;
    for (const auto& l : log_)
      if (l.level == engine::Log::Level::Warning) lines.push_back(l.text);
    return lines;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + c.stored);
    const Property* p = Find(c.file, c.member);
    // The setter stores the value as given; the range is applied when it is read. That lets the
    // test create a damaged file without editing bytes.
    p->set(c.stored);
    // Drops whatever the write logged, so the counts below belong to the reads.
    log_.clear();
    // A case expects a repair exactly when the two texts differ. LevelReached "-5" reads "1" and
    // must warn once; "2147483647" reads the same and must not warn.
    const bool outside = std::string(c.stored) != c.reads;
    EXPECT_EQ(p->get(), c.reads);
    // An assertion rather than an expectation, because the checks below index the first warning.
    ASSERT_EQ(warnings().size(), outside ? 1u : 0u);
    if (outside) {
      // The warning must name both the file and the member, so that a damaged save can be traced.
      EXPECT_NE(warnings()[0].find(file(c.file).string()), std::string::npos) << warnings()[0];
      EXPECT_NE(warnings()[0].find(c.member), std::string::npos) << warnings()[0];
    }
    // The second read finds the repaired value, so the count must stay where the first read left
    // it.
    EXPECT_EQ(p->get(), c.reads);
    EXPECT_EQ(warnings().size(), outside ? 1u : 0u) << "the first read repaired the file";
    // Removes the record so that the next case starts from defaults.
    Clear();
  }
}

}  // namespace
