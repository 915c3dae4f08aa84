// The publisher analytics facade: each operation's kind fields and parameter names, in order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/services/PelmarAnalytics.h"
#include "platform/analytics/Transport.h"
#include "services/ServicesTestFixture.h"

namespace {

using namespace PelmarStudios::Suite::Analytics;
using platform::analytics::Transport;

// Calls the analytics operations and compares the event each one records with the expected kind
// numbers and parameter names. The main test walks a table: it clears the transport, runs the
// row's call and reads the single event back, so nothing carries over from one row to the next.
// Further tests check the parameter values, the list of open levels, the placement used for
// failures and the lines written to disk. Kind holds the six numbers that classify an event, in
// the order used by the table rows.
struct Kind {
  int eventType, gameEventType, levelEventType, adType, adEventType, inGameEventType;
};

// The call is stored and not run while the table is built, so its event is recorded only after the
// transport has been cleared for that row. The order of params is part of the expectation.
struct Case {
  const char* name;
  std::function<void()> call;
  Kind kind;
  std::vector<std::string> params;
};

// Builds a reward with a single currency entry and no name, which is why rewardName is expected to
// be null further down.
Reward MoneyReward(int amount) {
  Product product;
  product.AddVirtualCurrency(VirtualCurrency("Money", "Basic", amount));
  return Reward(product);
}

class PelmarAnalyticsTest : public servicestest::ServicesTest {};

TEST_F(PelmarAnalyticsTest, EveryOperationBuildsItsKindAndOrderedParameters) {
  const std::vector<std::string> ad = {"placement", "levelNum", "adProvider"};
  // Rewarded and interstitial failures add the error type at the end. BannerLoadFail has an order
  // of its own and spells it out in its row.
  const std::vector<std::string> adFail = {"placement", "levelNum", "adProvider", "adErrorType"};
  // Shared by level start and level fail. LevelComplete lists its names separately because the
  // reward goes in third, after the attempt.
  const std::vector<std::string> level = {"levelNum",         "levelAttempt", "levelCollection1",
                                          "levelCollection2", "missionType",  "missionName"};
  // The numbers follow the fields of Kind: {2, 0, 0, 2, 5, 0} is event type 2, ad type 2 and ad
  // event type 5, a rewarded load. Interstitial rows have ad type 4 and banner rows 6, while ad
  // event type 5 stays the load and 6 the failed load for all three.
  const std::vector<Case> cases = {
      {"GameStart", [] { PelmarAnalytics::GameStart(); }, {1, 1, 0, 0, 0, 0}, {}},
      {"LevelStart", [] { PelmarAnalytics::LevelStart(3, 1, {}, "RegularLevels"); }, {3, 0, 1, 0, 0, 0}, level},
      {"LevelComplete",
       [] { PelmarAnalytics::LevelComplete(3, 2, {}, MoneyReward(40), "RegularLevels"); },
       {3, 0, 2, 0, 0, 0},
       {"levelNum", "levelAttempt", "reward", "levelCollection1", "levelCollection2", "missionType", "missionName"}},
      {"LevelFail", [] { PelmarAnalytics::LevelFail(3, 2, {}, "RegularLevels"); }, {3, 0, 3, 0, 0, 0}, level},
      {"ShopEntered",
       [] { PelmarAnalytics::ShopEntered("CustomizationMenu"); },
       {15, 0, 0, 0, 0, 2},
       {"shopName", "shopID", "shopType"}},
      {"RewardVideoLoad", [] { PelmarAnalytics::RewardVideoLoad("p", "n"); }, {2, 0, 0, 2, 5, 0}, ad},
      {"RewardVideoLoadFail",
       [] { PelmarAnalytics::RewardVideoLoadFail("no_network", {}, AdErrorType{204}, "no_placement"); },
       {2, 0, 0, 2, 6, 0},
       adFail},
      {"RewardVideoShow", [] { PelmarAnalytics::RewardVideoShow("p", "n"); }, {2, 0, 0, 2, 2, 0}, ad},
      {"RewardVideoShowFail",
       [] { PelmarAnalytics::RewardVideoShowFail("p", "n", AdErrorType::Undefined); },
       {2, 0, 0, 2, 3, 0},
       adFail},
      {"RewardVideoEnd", [] { PelmarAnalytics::RewardVideoEnd("p", "n"); }, {2, 0, 0, 2, 7, 0}, ad},
      {"RewardVideoClick",
       [] { PelmarAnalytics::RewardVideoClick("p", "n"); },
       {2, 0, 0, 2, 1, 0},
       {"placement", "adProvider", "levelNum"}},
      {"InterstitialLoad", [] { PelmarAnalytics::InterstitialLoad("p", "n"); }, {2, 0, 0, 4, 5, 0}, ad},
      {"InterstitialLoadFail",
       [] { PelmarAnalytics::InterstitialLoadFail("no_network", AdErrorType{-1}); },
       {2, 0, 0, 4, 6, 0},
       adFail},
      {"BannerLoad", [] { PelmarAnalytics::BannerLoad("p", "n"); }, {2, 0, 0, 6, 5, 0}, {"placement", "adProvider"}},
      {"BannerLoadFail",
       [] { PelmarAnalytics::BannerLoadFail("no_network", AdErrorType{3}); },
       {2, 0, 0, 6, 6, 0},
       {"adProvider", "placement", "adErrorType"}},
      {"DebugEvent", [] { PelmarAnalytics::DebugEvent("showTournament"); }, {5, 0, 0, 0, 0, 0}, {"message"}},
  };
  for (const Case& c : cases) {
    Transport::Clear();
    c.call();
    // Stops the test here because front() on an empty list is undefined. It also catches an
    // operation that sends two events.
    ASSERT_EQ(Transport::Recorded().size(), 1u) << c.name;
    const auto& e = Transport::Recorded().front();
    EXPECT_EQ(e.eventName, "") << c.name;
    Kind got{e.eventType, e.gameEventType, e.levelEventType, e.adType, e.adEventType, e.inGameEventType};
    // Kind has no comparison operator, so both sides are copied into vectors, which gtest can
    // compare and print.
    EXPECT_EQ(std::vector<int>({got.eventType, got.gameEventType, got.levelEventType, got.adType, got.adEventType,
                                got.inGameEventType}),
              std::vector<int>({c.kind.eventType, c.kind.gameEventType, c.kind.levelEventType, c.kind.adType,
                                c.kind.adEventType, c.kind.inGameEventType}))
        << c.name;
    std::vector<std::string> names;
    // Collects the names in the order the parameters are stored. The expected lists are not
    // alphabetical, so this holds only while the container keeps insertion order.
    for (auto it = e.eventParams.begin(); it != e.eventParams.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, c.params) << c.name;
    EXPECT_FALSE(e.isUAEvent) << c.name;
  }
}

// Leaves out the optional arguments to see their defaults: both the mission type and the mission
// name become "Level". The level number is sent as text, the attempt as a number.
TEST_F(PelmarAnalyticsTest, LevelEventsCarryTextLevelDefaultsAndTheOpenLevels) {
  PelmarAnalytics::LevelStart(7, 1);
  const auto& start = Transport::Recorded().back();
  EXPECT_EQ(start.eventParams["levelNum"], "7");
  EXPECT_EQ(start.eventParams["levelAttempt"], 1);
  EXPECT_EQ(start.eventParams["missionType"], "Level");
  EXPECT_EQ(start.eventParams["missionName"], "Level");
  // Starting a level adds its number to the open levels, and completing it takes the number out
  // again.
  EXPECT_EQ(PelmarAnalytics::playerLevelNum, std::vector<int32_t>{7});
  PelmarAnalytics::LevelComplete(7, 1, {}, MoneyReward(120));
  EXPECT_TRUE(PelmarAnalytics::playerLevelNum.empty());
  // The reward is nested: products, then a list of currencies, then amount and name. The 120
  // passed to MoneyReward has to come out at the bottom unchanged.
  const auto& reward = Transport::Recorded().back().eventParams["reward"];
  EXPECT_EQ(reward["rewardProducts"]["virtualCurrencies"][0]["virtualCurrencyAmount"], 120);
  EXPECT_EQ(reward["rewardProducts"]["virtualCurrencies"][0]["virtualCurrencyName"], "Money");
  EXPECT_TRUE(reward["rewardName"].is_null());
}

// Neither call passes a placement, so the fixed text has to come from the operations themselves.
TEST_F(PelmarAnalyticsTest, FailuresWithoutPlacementSayNoPlacement) {
  PelmarAnalytics::BannerLoadFail("no_network", AdErrorType{2});
  PelmarAnalytics::InterstitialLoadFail("no_network", AdErrorType{2});
  for (const auto& e : Transport::Recorded()) EXPECT_EQ(e.eventParams["placement"], "no_placement");
}

TEST_F(PelmarAnalyticsTest, EachEventIsOneJsonLineOnDisk) {
  PelmarAnalytics::RewardVideoShow("Revive", "unknown");
  PelmarAnalytics::DebugEvent("joinTournament");
  // The file is read only after both calls, and each line is parsed separately, so an event spread
  // over several lines would fail to parse.
  std::istringstream lines(Read(file("analytics.jsonl")));
  std::string line;
  std::vector<nlohmann::json> parsed;
  while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
  // Guards the two indexed reads that follow.
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0]["eventParams"]["placement"], "Revive");
  // No level was started in this test, so the level is expected to read as null.
  EXPECT_EQ(parsed[0]["eventParams"]["levelNum"], nullptr);
  EXPECT_EQ(parsed[1]["eventType"], 5);
}

}  // namespace
