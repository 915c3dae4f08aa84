/*
 * Checks the list helpers: random picks, shuffling, swapping, repeated values and integer ranges.
 * Two global generators are involved, and the tests keep them apart: GetRandom draws from the
 * engine's, which the fixture seeds and releases, while Shuffle draws from the helpers' own Rng,
 * which the shuffle tests seed where the order matters. Bad input to GetRandom and Swap has to log
 * an error and carry on, which LogCapture counts.
 */
#include "game/helpers/CollectionsExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "core/LogCapture.h"

using Main::CollectionsExtensions;

namespace {

// The engine's seed is global: every test that fixes it hands it back.
class FixedSeedTest : public ::testing::Test {
 protected:
  // With a fixed seed the draws repeat from run to run, so a test that depends on chance cannot
  // pass one time and fail the next.
  void SetUp() override { engine::Random::SetFixedSeed(20240611u); }
  void TearDown() override { engine::Random::SetFixedSeed(std::nullopt); }
};

using GetRandomTest = FixedSeedTest;

TEST_F(GetRandomTest, ReachesEveryElementAndNothingElse) {
  const std::vector<int> list{10, 20, 30, 40, 50};
  std::set<int> seen;
  // With five elements, 500 draws leave next to no chance of missing one. The assert admits list
  // members alone, so five distinct values at the end mean that all were reached.
  for (int i = 0; i < 500; ++i) {
    int picked = CollectionsExtensions::GetRandom(list);
    ASSERT_NE(std::find(list.begin(), list.end(), picked), list.end()) << picked;
    seen.insert(picked);
  }
  EXPECT_EQ(seen.size(), list.size()) << "the first and last elements must both be reachable";
}

TEST_F(GetRandomTest, FollowsTheEngineGeneratorNotTheShuffleOne) {
  const std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // A copy of the whole generator state. Any draw would advance it, so equality at the end shows
  // that GetRandom never touched it.
  const std::mt19937 shuffleRngBefore = CollectionsExtensions::Rng();

  auto draw = [&] {
    std::vector<int> picks;
    for (int i = 0; i < 32; ++i) picks.push_back(CollectionsExtensions::GetRandom(list));
    return picks;
  };
  engine::Random::SetFixedSeed(99u);
  const std::vector<int> first = draw();
  engine::Random::SetFixedSeed(99u);
  EXPECT_EQ(draw(), first);
  EXPECT_TRUE(CollectionsExtensions::Rng() == shuffleRngBefore);
}

// The same two values are offered as a vector, a std::array, a C array, a read-only span and a
// writable span, so a wrong length or pointer in one form would show up as a foreign value.
TEST_F(GetRandomTest, EveryOverloadPicksFromItsOwnElements) {
  const std::vector<int> vector{7, 8};
  const std::array<int, 2> array{7, 8};
  const int cArray[] = {7, 8};
  int mutableItems[] = {7, 8};
  for (int i = 0; i < 50; ++i) {
    for (int picked :
         {CollectionsExtensions::GetRandom(vector), CollectionsExtensions::GetRandom(array),
          CollectionsExtensions::GetRandom(cArray), CollectionsExtensions::GetRandom(std::span<const int>(vector)),
          CollectionsExtensions::GetRandom(std::span<int>(mutableItems))}) {
      ASSERT_TRUE(picked == 7 || picked == 8) << picked;
    }
  }
}

// An empty collection has nothing to return, so the result is a value-initialised element, 0 or an
// empty string, with one error logged per call.
TEST_F(GetRandomTest, EmptyCollectionLogsAndGivesADefaultValue) {
  coretest::LogCapture log;
  EXPECT_EQ(CollectionsExtensions::GetRandom(std::vector<int>{}), 0);
  EXPECT_EQ(CollectionsExtensions::GetRandom(std::span<const std::string>{}), "");
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(ShuffleTest, SameSeedGivesTheSameOrder) {
  std::vector<int> original(20);
  for (int i = 0; i < 20; ++i) original[static_cast<size_t>(i)] = i;

  std::vector<int> a = original;
  // The generator is shared and moves on with each draw, so it is seeded again before the second
  // shuffle.
  CollectionsExtensions::Rng().seed(1234u);
  CollectionsExtensions::Shuffle(a);
  std::vector<int> b = original;
  CollectionsExtensions::Rng().seed(1234u);
  CollectionsExtensions::Shuffle(b);

  EXPECT_EQ(a, b);
  EXPECT_NE(a, original);
  // The original is ascending, so sorting the shuffled copy must restore it; a lost or doubled
  // element would not.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, original) << "a shuffle only reorders";
}

TEST(ShuffleTest, EveryOrderOfThreeIsReachable) {
  // A draw from [0, n - 1) instead of [0, n) would never leave an element in place.
  CollectionsExtensions::Rng().seed(77u);
  std::map<std::vector<char>, int> counts;
  for (int i = 0; i < 600; ++i) {
    std::vector<char> list{'a', 'b', 'c'};
    CollectionsExtensions::Shuffle(list);
    ++counts[list];
  }
  // Three elements have 3! = 6 orders, so 600 shuffles give about 100 of each. The floor of 50
  // leaves wide room for chance but catches a strong bias.
  EXPECT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_GT(count, 50) << std::string(order.begin(), order.end());
}

// With fewer than two elements there is nothing to exchange, and the unchanged generator state
// proves that no number was drawn.
TEST(ShuffleTest, ShortListsStayAsTheyAreAndDrawNothing) {
  const std::mt19937 before = CollectionsExtensions::Rng();
  std::vector<int> one{42};
  CollectionsExtensions::Shuffle(one);
  std::vector<int> none;
  CollectionsExtensions::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{42});
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(CollectionsExtensions::Rng() == before);
}

TEST(SwapTest, ExchangesTwoElements) {
  std::vector<std::string> list{"a", "b", "c"};
  CollectionsExtensions::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
  // Swapping an element with itself must leave it intact.
  CollectionsExtensions::Swap(list, 1, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(SwapTest, IndexOutsideTheListLogsAndChangesNothing) {
  coretest::LogCapture log;
  std::vector<int> list{1, 2, 3};
  // Each call pairs one valid index with one bad one, 3 being just past the end, so both must be
  // checked before anything moves.
  CollectionsExtensions::Swap(list, 0, 3);
  CollectionsExtensions::Swap(list, -1, 1);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(AddDuplicatesTest, AppendsTheValueCountTimes) {
  std::vector<int> list{1};
  CollectionsExtensions::AddDuplicates(list, 7, 3);
  EXPECT_EQ(list, (std::vector<int>{1, 7, 7, 7}));
  // Zero and negative counts append nothing.
  CollectionsExtensions::AddDuplicates(list, 9, 0);
  CollectionsExtensions::AddDuplicates(list, 9, -2);
  EXPECT_EQ(list, (std::vector<int>{1, 7, 7, 7}));
}

struct FillRangeCase {
  std::vector<int32_t> before;
  int32_t min;
  int32_t max;
  std::vector<int32_t> after;
};

// The minimum is included and the maximum is not: 0 to 4 gives 0, 1, 2, 3. A range that is empty
// or reversed, such as 5 to 2, adds nothing, and the row starting with 9 shows that existing
// elements stay.
TEST(FillRangeTest, AppendsTheHalfOpenRange) {
  const FillRangeCase cases[] = {
      {{}, 3, 3, {}}, {{}, 0, 4, {0, 1, 2, 3}}, {{}, 5, 2, {}}, {{}, -2, 1, {-2, -1, 0}}, {{9}, 0, 2, {9, 0, 1}},
  };
  for (const FillRangeCase& c : cases) {
    std::vector<int32_t> list = c.before;
    CollectionsExtensions::FillRange(list, c.min, c.max);
    EXPECT_EQ(list, c.after) << "FillRange(" << c.min << ", " << c.max << ")";
  }
}

// 255 is the largest uint8_t, so a counter that had to pass it would wrap to 0 and never finish.
// As the maximum is excluded, the fill stops on reaching 255 and appends 251 to 254.
TEST(FillRangeTest, BytesUpToTheTopOfTheirRange) {
  std::vector<uint8_t> list;
  CollectionsExtensions::FillRange(list, uint8_t{251}, uint8_t{255});
  EXPECT_EQ(list, (std::vector<uint8_t>{251, 252, 253, 254}));
  CollectionsExtensions::FillRange(list, uint8_t{7}, uint8_t{7});
  EXPECT_EQ(list.size(), 4u);
}

}  // namespace
