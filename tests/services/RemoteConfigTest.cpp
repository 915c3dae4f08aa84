// Typed reads of remote variables: the service's text converted, the table's defaults, the zero value.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/services/RemoteConfig.h"
#include "services/ServicesTestFixture.h"

namespace {

using PelmarStudios::Suite::RemoteConfig::RemoteConfig;
using Row = RemoteConfig::RemoteConfigValuesClass;
using Tag = Row::myEnum;
using platform::ads::MediationSdk;

// Checks how a typed read turns text into the requested C++ type, and what it falls back on when
// the service supplies none. SetUp builds on the services fixture, opens the kit log and brings
// the SDK up, because a read before that yields only the zero value. Remote plants one service
// variable and Table swaps in a new settings object; both write static state, so tests call them
// before LoadremoteData. Two further groups leave this fixture aside: reads before the SDK is up,
// and the settings record itself.
class RemoteConfigTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    EnableKitLog();
    InitSdkNow();
  }
  static void Remote(const std::string& name, const std::string& text) {
    MediationSdk::SetRemoteVariables({{name, text}});
  }
  static void Table(std::vector<std::optional<Row>> rows) {
    auto settings = std::make_shared<RemoteConfig::RemoteConfigSettings>();
    settings->remoteValArray = std::move(rows);
    RemoteConfig::_settings = settings;
  }
};

struct IntCase {
  const char* text;
  int32_t expected;
};

TEST_F(RemoteConfigTest, ServiceTextReadAsInteger) {
  // Halves round to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Boolean words count as 1
  // or 0 in either case of their first letter, and surrounding spaces are ignored.
  for (IntCase c : {IntCase{"2.5", 2}, {"3.5", 4}, {"7", 7}, {"true", 1}, {"False", 0}, {"-4", -4}, {" 12 ", 12}}) {
    Remote("v", c.text);
    EXPECT_EQ(RemoteConfig::LoadremoteData<int32_t>("v"), c.expected) << c.text;
  }
}

TEST_F(RemoteConfigTest, ServiceTextReadAsBoolean) {
  struct Case {
    const char* text;
    bool expected;
  };
  for (Case c : {Case{"1", true}, {"2", true}, {"-1", true}, {"0", false}, {"TRUE", true}, {"false", false}}) {
    Remote("v", c.text);
    EXPECT_EQ(RemoteConfig::LoadremoteData<bool>("v"), c.expected) << c.text;
  }
}

TEST_F(RemoteConfigTest, ServiceTextReadAsText) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Text that looks like a number or boolean is converted and then printed again, so "007" loses
  // its zeros and "true" gains a capital; only "abc" comes through as sent.
  for (Case c : {Case{"1.50", "1.5"}, {"007", "7"}, {"true", "True"}, {"abc", "abc"}}) {
    Remote("v", c.text);
    EXPECT_EQ(RemoteConfig::LoadremoteData<std::string>("v"), c.expected) << c.text;
  }
}

TEST_F(RemoteConfigTest, UnconvertibleServiceTextFailsWithItsKind) {
  struct Case {
    const char* text;
    RemoteConfig::ConversionError::Kind kind;
    bool asBool;
  };
  const auto Format = RemoteConfig::ConversionError::Kind::Format;
  const auto Overflow = RemoteConfig::ConversionError::Kind::Overflow;
  // 2147483648 is one past the largest int32_t, so it fails as Overflow rather than wrapping to a
  // negative number.
  for (Case c : {Case{"yes", Format, true},
                 {"abc", Format, false},
                 {"2147483648", Overflow, false},
                 {"1e30", Overflow, false}}) {
    Remote("v", c.text);
    try {
      if (c.asBool) RemoteConfig::LoadremoteData<bool>("v");
      else RemoteConfig::LoadremoteData<int32_t>("v");
      // Reached only when the read returned instead of throwing; without it a silent conversion
      // would pass the test.
      ADD_FAILURE() << c.text << " converted";
    } catch (const RemoteConfig::ConversionError& e) {
      EXPECT_EQ(e.kind, c.kind) << c.text;
    }
  }
}

TEST_F(RemoteConfigTest, ADecimalArrivesAsASingleFloatFirst) {
  Remote("v", "0.1");
  // Exact equality is intended: 0.1f widened to double is about 0.100000001, which differs from
  // the double 0.1.
  EXPECT_EQ(RemoteConfig::LoadremoteData<double>("v"), static_cast<double>(0.1f));
  Remote("v", "1e300");  // beyond the single float: a double
  EXPECT_EQ(RemoteConfig::LoadremoteData<double>("v"), 1e300);
}

TEST_F(RemoteConfigTest, TableDefaultsWhenTheServiceHasNoText) {
  struct Case {
    const char* name;
    std::vector<std::optional<Row>> rows;
    int32_t expected;
    bool logsNotFound;
  };
  // A row counts only if both its name and its tag match. In "bad default" the first matching row
  // holds "x", so the read logs and gives 0 without trying the later row's "5".
  const std::vector<Case> cases = {
      {"int row", {Row{"", "levelsDistribution", Tag::Int_, "2"}}, 2, false},
      {"other tag skipped", {Row{"", "levelsDistribution", Tag::Bool_, "2"}}, 0, false},
      {"bad default",
       {Row{"", "levelsDistribution", Tag::Int_, "x"}, Row{"", "levelsDistribution", Tag::Int_, "5"}},
       0,
       true},
      {"second row of the tag",
       {Row{"", "levelsDistribution", Tag::Float_, "1.5"}, Row{"", "levelsDistribution", Tag::Int_, "3"}},
       3,
       false},
      {"name compared exactly", {Row{"", "LevelsDistribution", Tag::Int_, "4"}}, 0, false},
      {"empty slots skipped", {std::nullopt, std::nullopt, Row{"", "levelsDistribution", Tag::Int_, "6"}}, 6, false},
      {"empty table", std::vector<std::optional<Row>>(10), 0, false},
  };
  MediationSdk::SetRemoteVariables({{"levelsDistribution", ""}});
  for (const Case& c : cases) {
    // The line logged by "bad default" would otherwise still be found in the cases after it, which
    // expect none.
    log_.clear();
    Table(c.rows);
    EXPECT_EQ(RemoteConfig::LoadremoteData<int32_t>("levelsDistribution"), c.expected) << c.name;
    EXPECT_EQ(LogContains("VARIABLE NOT FOUND IN SETTINGS WINDOW"), c.logsNotFound) << c.name;
  }
}

TEST_F(RemoteConfigTest, TextDefaultIsReturnedUnchanged) {
  // The spaces survive here, unlike those of " 12 " read as an integer from the service.
  Table({Row{"", "greeting", Tag::String_, " hi "}});
  EXPECT_EQ(RemoteConfig::LoadremoteData<std::string>("greeting"), " hi ");
}

TEST_F(RemoteConfigTest, AbsentNameGivesZeroAndLogs) {
  Remote("v", "5");
  EXPECT_EQ(RemoteConfig::LoadremoteData<int32_t>(std::nullopt), 0);
  EXPECT_TRUE(LogContains("Aborting - Attempting to load remote data for a null object."));
}

// Derives from ServicesTest directly because RemoteConfigTest's SetUp would already have
// initialized the SDK.
class RemoteConfigBeforeInitTest : public servicestest::ServicesTest {};

TEST_F(RemoteConfigBeforeInitTest, EveryReadIsZeroBeforeTheSdkIsUp) {
  EnableKitLog();
  MediationSdk::SetRemoteVariables({{"v", "5"}});
  // Both sources could answer, 5 from the service and 3 from the table, so a result of 0 shows
  // that neither was consulted.
  RemoteConfig::_settings->remoteValArray = {Row{"", "v", Tag::Int_, "3"}};
  EXPECT_EQ(RemoteConfig::LoadremoteData<int32_t>("v"), 0);
  EXPECT_EQ(RemoteConfig::LoadremoteData<std::string>("v"), "");
  EXPECT_TRUE(LogContains("before the Max Sdk has initialized"));
}

TEST(RemoteConfigSettingsTest, ApplySettingsRefusesAnotherRecordType) {
  RemoteConfig module;
  auto mine = std::make_shared<RemoteConfig::RemoteConfigSettings>();
  ASSERT_TRUE(module.ApplySettings(mine));
  struct Other : PelmarStudios::Suite::IPelmarSettingsInfo {};
  EXPECT_FALSE(module.ApplySettings(std::make_shared<Other>()));
  EXPECT_EQ(module.GetSettings(), mine);
  // Null is not refused like a foreign record: the module ends up with a new settings object of
  // ten slots in place of mine.
  module.ApplySettings(nullptr);
  auto fresh = std::dynamic_pointer_cast<RemoteConfig::RemoteConfigSettings>(module.GetSettings());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->remoteValArray.size(), 10u);
  // This test runs without a fixture, so nothing else puts a new settings object into the static
  // pointer for whatever runs next.
  RemoteConfig::_settings = std::make_shared<RemoteConfig::RemoteConfigSettings>();
}

}  // namespace
