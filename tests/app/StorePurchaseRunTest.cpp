// The headless program end to end on a save that holds coins: open the store, buy a random item, equip
// it from the item-unlocked overlay, close the store, and start the run in the reloaded level.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/HeadlessRun.h"
#include "engine/services/ServicesFixture.h"
#include "game/content/save/PlayerInfo.h"
#include "game/services/BootServices.h"

namespace {

using Main::CoreModule::PlayerInfo;

const std::filesystem::path Fixtures = GLACETTE_TEST_FIXTURES;

// Returns the ids in after that before lacks, in the order of after. With {0, 3} before and {0, 3,
// 5} after, the result is {5}; an id that disappeared is not reported.
std::vector<int32_t> NewIds(const std::vector<int32_t>& before, const std::vector<int32_t>& after) {
  std::vector<int32_t> added;
  for (int32_t id : after)
    if (std::find(before.begin(), before.end(), id) == before.end()) added.push_back(id);
  return added;
}

// Gives each test a data directory holding copies of the played save records. The directory has to
// exist before the copy, and the services are reset before the records go in and again before the
// directory is torn down.
class StorePurchaseRunTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Main::Services::ResetServices();
    for (const char* record : {"player", "rewards"})
      std::filesystem::copy_file(Fixtures / "save-records" / (std::string(record) + "-played.dat"),
                                 file(std::string(record) + ".dat"));
  }
  void TearDown() override {
    Main::Services::ResetServices();
    DataDirTest::TearDown();
  }
};

TEST_F(StorePurchaseRunTest, BuysATreatOrHandWithCoinsEquipsItAndPlaysTheReloadedLevelWithIt) {
  // These values are taken before the run because the run changes the same records; the checks at
  // the end compare against them.
  const std::vector<int32_t> glacettesBefore = PlayerInfo::UnlockedGlacettes(),
                             handsBefore = PlayerInfo::UnlockedHands();
  const int32_t moneyBefore = PlayerInfo::Money(), glacetteBefore = PlayerInfo::GlacetteID(),
                handBefore = PlayerInfo::HandID();
  const app::ParseResult parsed =
      app::ParseOptions({"--headless", "--data-dir", dir().string(), "--seed", "3", "--max-seconds", "11", "--input",
                         (Fixtures / "input" / "store-buy-and-equip.txt").string()});
  ASSERT_EQ(parsed.error, "");
  testing::internal::CaptureStdout();
  const int status = app::RunHeadless(parsed.options);
  // The capture is ended before the status is asserted, so a failed run doesn't leave stdout
  // redirected.
  const std::string line = testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0);
  // The reads below must see what the run saved, so the data directory is set to this test's
  // folder again before PlayerInfo is asked.
  engine::Application::SetDataDirectory(dir().string());

  const std::vector<int32_t> newGlacettes = NewIds(glacettesBefore, PlayerInfo::UnlockedGlacettes());
  const std::vector<int32_t> newHands = NewIds(handsBefore, PlayerInfo::UnlockedHands());
  // The item is drawn at random, so it may be a treat or a hand. Exactly one new id in total lets
  // the branch below tell which from one empty list, and makes index 0 of the other valid.
  ASSERT_EQ(newGlacettes.size() + newHands.size(), 1u) << "one item bought";
  if (newGlacettes.empty()) {
    EXPECT_EQ(PlayerInfo::HandID(), newHands[0]);
    EXPECT_EQ(PlayerInfo::GlacetteID(), glacetteBefore);
  } else {
    EXPECT_EQ(PlayerInfo::GlacetteID(), newGlacettes[0]);
    EXPECT_EQ(PlayerInfo::HandID(), handBefore);
  }
  EXPECT_EQ(PlayerInfo::Money(), moneyBefore - 10000) << "the fourth purchase of the ladder";
  // Rebuilds the fragment of the printed line from the counts. Starting with 3 treats and 2 hands,
  // buying a hand must print 3 and 3.
  const std::string owned = "\"owned\":{\"glacettes\":" + std::to_string(glacettesBefore.size() + newGlacettes.size()) +
                            ",\"hands\":" + std::to_string(handsBefore.size() + newHands.size()) + "}";
  EXPECT_NE(line.find(owned), std::string::npos) << line;
  EXPECT_NE(line.find("\"gameState\":\"Game\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"playerState\":\"Moving\""), std::string::npos) << line;
}

}  // namespace
