// The store in the real level scene: the coins ladder and its purchase, the video unlock with its free
// first use and its cooldown against the clock, the random draw around the progression target, the
// video of a waiting item, the readiness poll, and the reload rule when the store closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/scenes/Scenes.h"
#include "game/screens/CoinsLockableButton.h"
#include "game/screens/ItemUnlockedShowcase.h"
#include "game/screens/LockableButton.h"
#include "game/screens/Store.h"
#include "game/screens/TimedReward.h"
#include "game/services/TOSHandler.h"
#include "platform/ads/MediationSdk.h"
#include "screens/ScreenDriving.h"
#include "screens/ScreensTestFixture.h"

namespace {

using engine::DateTime;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;
using Main::CoreModule::GlacettesDataDistributor;
using Main::CoreModule::HandsDataDistributor;
using Main::CoreModule::ItemInfo;
using Main::CoreModule::ItemType;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::RewardsInfo;
using Main::CoreModule::TimedReward;
using Main::CoreModule::TransitionsHandler;
using Main::UIModule::ElementType;
using Main::UIModule::LockableButton;
using Main::UIModule::Store;
using Main::UIModule::StoreConfiguration;
using screenstest::AdsHandler;
using screenstest::AdsMode;
using screenstest::MediationSdk;
using screenstest::RunUntil;
using screenstest::Tap;

// A fixed instant, so that every time in these tests is an offset from it and no result depends on
// the real clock.
const DateTime Start(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc);

// Catalogue ids run from 0 to count - 1 without gaps. The count must not be negative, since it
// becomes the size of the vector.
std::vector<int32_t> AllIds(int32_t count) {
  std::vector<int32_t> ids(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) ids[static_cast<size_t>(i)] = i;
  return ids;
}

bool Holds(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Runs the store in the booted game with a clock the test moves by hand, and records each store
// event for comparison. Saved values are set before StartLevel, so the level starts from them.
class StoreTest : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    now = Start;
    // A player who has bought before has accepted the terms, whose window would cover the store.
    engine::PlayerPrefs::SetInt(TOSHandler::AcceptedKey, TOSHandler::AcceptedValue);
    // The provider reads the member at each call, so assigning to now moves the game's clock at
    // once.
    DateTime::SetNowProvider([this] { return now; });
    Store::CoinsSpentViaStore.Add(this, [this](int32_t coins) { spent.push_back(coins); });
    Store::RandomItemUnlockedWithCoins.Add(this, [this](ItemInfo item) { boughtWithCoins.push_back(item); });
    Store::RandomItemUnlockedWithRV.Add(this, [this](ItemInfo item) { unlockedWithRV.push_back(item); });
    Store::SpecificItemUnlockedWithRV.Add(this, [this](ItemInfo item) { specificWithRV.push_back(item); });
    TimedReward::RewardReady.Add(this, [this] { ++timerReady; });
  }
  // The events and the clock provider are static and their handlers hold this fixture, so they are
  // taken off before it goes away; one left behind would write into a dead object in the next
  // test.
  void TearDown() override {
    Store::CoinsSpentViaStore.Remove(this);
    Store::RandomItemUnlockedWithCoins.Remove(this);
    Store::RandomItemUnlockedWithRV.Remove(this);
    Store::SpecificItemUnlockedWithRV.Remove(this);
    TimedReward::RewardReady.Remove(this);
    DateTime::SetNowProvider({});
    ScreensTest::TearDown();
  }

  /// Boots the game and waits until its level scene has started; the store is built but closed.
  void StartLevel(AdsMode mode = AdsMode::Complete) {
    // The ad behaviour and the scenes must be in place before the engine starts, because starting
    // it loads the first scene.
    Configure(With(mode));
    Main::RegisterScenes();
    engine::Engine::Start(0);
    WaitForLevel();
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_NE(Store::Instance, nullptr);
  }
  static void OpenStore() {
    Store::Instance->ShowStore();
    engine::Engine::RunFrame();
  }
  // Looked up on each call and not kept, because a reload replaces the store with a new instance.
  static Store& TheStore() { return *Store::Instance; }
  static LockableButton& Coins() { return *TheStore().unlockCoinsButton; }
  static LockableButton& Video() { return *TheStore().unlockRVButton; }
  static void Press(LockableButton& button) { Tap(*button.content); }
  /// The item-unlocked overlay covers the store after every award; the player puts it away first.
  static void PutAwayTheNewItem() {
    TheStore().itemUnlockedShowcase->MaybeLater();
    engine::Engine::RunFrame();
  }
  // A missing content object counts as hidden. Asking for the hierarchy also catches a button
  // whose own flag is on under a hidden parent.
  static bool Shown(const LockableButton& button) { return button.content && button.content->activeInHierarchy(); }
  /// Owns everything but the given treats and hands.
  static void OwnAllBut(const std::vector<int32_t>& glacettes, const std::vector<int32_t>& hands) {
    // Writes the complement of the lists into the save, replacing whatever was owned. A random
    // draw is then left with just the named items, which makes its result predictable.
    std::vector<int32_t> ownedGlacettes, ownedHands;
    for (int32_t id : AllIds(GlacettesDataDistributor::GlacettesCount()))
      if (!Holds(glacettes, id)) ownedGlacettes.push_back(id);
    for (int32_t id : AllIds(HandsDataDistributor::HandsCount()))
      if (!Holds(hands, id)) ownedHands.push_back(id);
    PlayerInfo::SetUnlockedGlacettes(ownedGlacettes);
    PlayerInfo::SetUnlockedHands(ownedHands);
  }
  // Anything that is not a hand is looked up among the treats.
  static bool Owns(ItemInfo item) {
    return Holds(item.ItemType == ItemType::Hand ? PlayerInfo::UnlockedHands() : PlayerInfo::UnlockedGlacettes(),
                 item.Value);
  }
  // Moves the faked clock in one jump and runs a single frame for the game to notice it. Frames
  // run elsewhere do not move this clock.
  void RunOn(double seconds) {
    now = now.AddSeconds(seconds);
    engine::Engine::RunFrame();
  }

  DateTime now;
  // Amounts as the event reports them: a purchase is a negative number.
  std::vector<int32_t> spent;
  std::vector<ItemInfo> boughtWithCoins, unlockedWithRV, specificWithRV;
  // Counts each time the timer announces a reward, including at level start, so a test may have to
  // clear it first.
  int timerReady = 0;
};

// ---- Coins

struct Purchase {
  const char* name;
  // Also the step on the price ladder: 0 pays the first price, and counts beyond the end keep
  // paying the last.
  int32_t boughtBefore;
  int32_t money;
  int32_t price;
  // What the button shows after the purchase, which is the price of the step that follows.
  const char* nextLabel;
};

class StorePurchaseTest : public StoreTest, public testing::WithParamInterface<Purchase> {};

TEST_P(StorePurchaseTest, TakesTheLadderPriceAndOwnsOneRandomItemUnequipped) {
  const Purchase& c = GetParam();
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(c.boughtBefore);
  PlayerInfo::SetMoney(c.money);
  StartLevel();
  OpenStore();
  // Counted after the level has started, so anything owned by then is included and only the
  // purchase can add to the sum.
  const size_t ownedBefore = PlayerInfo::UnlockedGlacettes().size() + PlayerInfo::UnlockedHands().size();
  ASSERT_FALSE(Coins().IsLocked());
  Press(Coins());
  EXPECT_EQ(PlayerInfo::Money(), c.money - c.price);
  EXPECT_EQ(spent, std::vector<int32_t>{-c.price});
  ASSERT_EQ(boughtWithCoins.size(), 1u);
  EXPECT_TRUE(Owns(boughtWithCoins[0]));
  EXPECT_EQ(PlayerInfo::UnlockedGlacettes().size() + PlayerInfo::UnlockedHands().size(), ownedBefore + 1);
  EXPECT_EQ(PlayerInfo::GlacetteID(), 0) << "bought, not equipped";
  EXPECT_EQ(PlayerInfo::HandID(), 0);
  EXPECT_EQ(RewardsInfo::RandomItemsPurchasedWithCoinsCount(), c.boughtBefore + 1);
  // The price text belongs to the coins button's own class, and the store holds the button by its
  // base type.
  auto* coins = dynamic_cast<Main::UIModule::CoinsLockableButton*>(&Coins());
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->costTextMesh->text(), c.nextLabel);
  // The lock is worked out again from the new balance and the next price. After the first purchase
  // 0 is below 2500, so it locks. Past the ladder's end 60000 - 30000 leaves exactly 30000, which
  // still covers the next price and keeps it open.
  EXPECT_EQ(Coins().IsLocked(), PlayerInfo::Money() < Main::CoreModule::Game::ItemUnlockCost());
}

// The balances cover spending down to zero, having some left that is too little for the next step,
// and having exactly enough for it. The name of each case becomes part of the test's name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ladder, StorePurchaseTest,
                         testing::Values(Purchase{"First", 0, 1200, 1200, "2.5K"},
                                         Purchase{"SecondSpendingEverything", 1, 2500, 2500, "5.0K"},
                                         Purchase{"Sixth", 5, 25000, 20000, "30K"},
                                         Purchase{"PastTheLaddersEnd", 9, 60000, 30000, "30K"}),
                         [](const testing::TestParamInfo<Purchase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TheCoinsButtonIsLockedAndDeafWhileTheBalanceFallsShort) {
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(1);
  // One coin short of the second price of 2500, so a comparison that is off by one would open the
  // button.
  PlayerInfo::SetMoney(2499);
  StartLevel();
  OpenStore();
  EXPECT_TRUE(Coins().IsLocked());
  Press(Coins());
  EXPECT_EQ(PlayerInfo::Money(), 2499);
  EXPECT_TRUE(spent.empty());
  EXPECT_TRUE(boughtWithCoins.empty());
}

TEST_F(StoreTest, TheRandomDrawLeavesTheProgressionTargetForLast) {
  // Only treat 2 and hand 1 are left to draw. Treat 2 is the progression target, so the first draw
  // must give the hand, and the target comes once nothing else remains. This fixes the order
  // although the draw is random.
  OwnAllBut({2}, {1});
  RewardsInfo::SetProgressionReward({ItemType::Glacette, 2});
  // Covers both purchases, 1200 and then 2500, so the price never decides the result.
  PlayerInfo::SetMoney(100000);
  StartLevel();
  OpenStore();
  Press(Coins());
  // The overlay lies over the store after the first award and would keep the second press from
  // reaching the button.
  PutAwayTheNewItem();
  Press(Coins());
  EXPECT_EQ(boughtWithCoins, (std::vector<ItemInfo>{{ItemType::Hand, 1}, {ItemType::Glacette, 2}}));
}

TEST_F(StoreTest, BothRandomUnlocksAreHiddenOnceEverythingIsOwned) {
  OwnAllBut({}, {});
  // With plenty of coins, a missing button can only come from having nothing left to unlock.
  PlayerInfo::SetMoney(100000);
  StartLevel();
  OpenStore();
  EXPECT_FALSE(Shown(Coins()));
  EXPECT_FALSE(Shown(Video()));
}

// ---- Video unlock

TEST_F(StoreTest, TheFirstVideoUnlockIsFreeThenTheVideoComesBackEverySixMinutes) {
  StartLevel();
  OpenStore();
  EXPECT_TRUE(Coins().IsLocked()) << "no coins";
  ASSERT_FALSE(Video().IsLocked());
  Press(Video());
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty()) << "the first one needs no video";
  ASSERT_EQ(unlockedWithRV.size(), 1u);
  EXPECT_TRUE(Owns(unlockedWithRV[0]));
  EXPECT_EQ(RewardsInfo::RandomItemsPurchasedWithRVCount(), 1);
  // The free unlock starts the same six-minute cooldown as a watched video.
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 360);
  EXPECT_TRUE(Video().IsLocked());

  // A video has to be ready before the clock moves, so that the cooldown alone keeps the button
  // locked. The frames spent waiting leave the faked clock alone, and all 360 s are still to run.
  ASSERT_TRUE(RunUntil([] { return AdsHandler::RewardedAdReady(); }));
  // Cleared so that only an announcement made from here on is counted.
  timerReady = 0;
  RunOn(359.0);
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 1);
  EXPECT_EQ(timerReady, 0);
  RunOn(0.5);  // 359.5 s round to the even 360
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 0);
  EXPECT_EQ(timerReady, 1);
  EXPECT_FALSE(Video().IsLocked());

  PutAwayTheNewItem();
  Press(Video());
  // The award arrives through the ad's callback some frames after the press, so the checks wait
  // until the store no longer expects one.
  RunUntil([] { return !TheStore().AwaitingAdCallback(); });
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"StoreRandomItem"});
  ASSERT_EQ(unlockedWithRV.size(), 2u);
  EXPECT_TRUE(Owns(unlockedWithRV[1]));
  // An owned item is out of the draw, so the same one cannot come twice.
  EXPECT_NE(unlockedWithRV[0], unlockedWithRV[1]);
  EXPECT_EQ(RewardsInfo::RandomItemsPurchasedWithRVCount(), 2);
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 360);
  // The blocker that holds off touches during the video must be gone again, or the store would
  // stay deaf.
  EXPECT_FALSE(TheStore().raycastBlockerOverlay->activeSelf());
}

TEST_F(StoreTest, AClockSetBackWaitsNoLongerThanTheCooldown) {
  // With a count of zero the unlock would still be the free first one; a count of 1 puts the
  // cooldown in force.
  RewardsInfo::SetRandomItemsPurchasedWithRVCount(1);
  RewardsInfo::SetTimedRewardTimeStamp(Start);
  StartLevel();
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 360);
  // The claim now lies five hours ahead, which would make the wait 5 h and 6 min without the cap.
  now = Start.AddHours(-5);
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 360);
  // The stamp itself was not touched by the trip back: 300 s after the claim, 360 - 300 = 60
  // remain.
  now = Start.AddSeconds(300);
  EXPECT_EQ(TimedReward::Instance->SecondsUntilReward(), 60);
}

TEST_F(StoreTest, ALevelLoadedLongAfterTheLastClaimStartsReady) {
  RewardsInfo::SetRandomItemsPurchasedWithRVCount(3);
  RewardsInfo::SetTimedRewardTimeStamp(Start.AddMinutes(-10));
  StartLevel();
  EXPECT_TRUE(TimedReward::Instance->IsRewardReady());
  // The level starts with the cooldown already over, and that is announced exactly once.
  EXPECT_EQ(timerReady, 1);
  OpenStore();
  EXPECT_FALSE(Video().IsLocked());
}

// One row for SecondsLeft: the time of the last claim, the time of asking, and the whole seconds
// still to wait. A default stamp stands for a reward never claimed.
struct Cooldown {
  const char* name;
  DateTime stamp;
  DateTime at;
  int32_t left;
};

// The elapsed time is rounded to whole seconds, halves to the even number, then taken from the
// cooldown and kept between 0 and 360. So 1.5 s counts as 2 and leaves 358. In the last case the
// difference is thousands of years, more seconds than 32 bits hold, so it must be limited before
// it is narrowed to an int32_t.
TEST(TimedRewardSeconds, CountFromTheStampRoundedAndCappedAtTheCooldown) {
  const Cooldown cases[] = {
      {"a fresh installation", DateTime(), Start, 0},
      {"right after the claim", Start, Start, 360},
      {"half a second on rounds to the even 0", Start, Start.AddSeconds(0.5), 360},
      {"1.5 s on rounds to 2", Start, Start.AddSeconds(1.5), 358},
      {"359.5 s on rounds to the even 360", Start, Start.AddSeconds(359.5), 0},
      {"long past", Start, Start.AddDays(3), 0},
      {"the clock set back", Start, Start.AddHours(-2), 360},
      {"the clock set back past 32 bits", DateTime::MaxValue, Start, 360},
  };
  for (const Cooldown& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TimedReward::SecondsLeft(360, c.stamp, c.at), c.left);
  }
}

// ---- Specific item

class StoreSpecificVideoTest : public StoreTest, public testing::WithParamInterface<AdsMode> {};

TEST_P(StoreSpecificVideoTest, AWaitingItemsCellUnlocksThatItemForACompletedVideoOnly) {
  const bool completed = GetParam() == AdsMode::Complete;
  // Starting from 1 and checking for 1 at the end shows that this path leaves the random unlock's
  // counter alone.
  RewardsInfo::SetRandomItemsPurchasedWithRVCount(1);
  PlayerInfo::SetItemsReadyToUnlock({{ItemType::Hand, 2}});
  StartLevel();
  OpenStore();
  ASSERT_TRUE(RunUntil([] { return AdsHandler::RewardedAdReady(); }));
  // The outcome is queued before the cell is chosen, because choosing it shows the video at once.
  MediationSdk::Script().shows.push_back(GetParam());
  TheStore().OnElementSelected(ElementType::Hand, 2);
  // The blocker is up as soon as the call returns, before any frame runs, so no second choice can
  // slip in while the video is pending.
  EXPECT_TRUE(TheStore().raycastBlockerOverlay->activeInHierarchy());
  RunUntil([] { return !TheStore().AwaitingAdCallback(); });
  // The video is shown in both cases; only its outcome decides whether the item is given.
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"StoreSpecificItem"});
  EXPECT_EQ(Owns({ItemType::Hand, 2}), completed);
  const std::vector<ItemInfo> paidFor =
      completed ? std::vector<ItemInfo>{{ItemType::Hand, 2}} : std::vector<ItemInfo>{};
  EXPECT_EQ(specificWithRV, paidFor);
  if (!completed) {
    EXPECT_TRUE(HandsDataDistributor::IsHandReadyToUnlockByRV(2)) << "the cell still waits";
  }
  EXPECT_EQ(RewardsInfo::RandomItemsPurchasedWithRVCount(), 1) << "a specific video is not a random unlock";
  EXPECT_TRUE(unlockedWithRV.empty());
  EXPECT_EQ(PlayerInfo::HandID(), 0);
  EXPECT_FALSE(TheStore().raycastBlockerOverlay->activeInHierarchy());
  // The ready video has been used up by the showing, completed or not, so the store has gone back
  // to not ready.
  EXPECT_EQ(TheStore().StoreConfiguration(), StoreConfiguration::RewardedAdNotReady);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, StoreSpecificVideoTest, testing::Values(AdsMode::Complete, AdsMode::Close),
                         [](const testing::TestParamInfo<AdsMode>& info) {
                           return std::string(info.param == AdsMode::Complete ? "Completed" : "ClosedEarly");
                         });

TEST_F(StoreTest, APlainLockedCellOrTheEquippedOneDoesNothing) {
  StartLevel();
  OpenStore();
  // With a video ready, the silence below cannot be put down to having none to show.
  ASSERT_TRUE(RunUntil([] { return AdsHandler::RewardedAdReady(); }));
  int selected = 0;
  Store::HandSelected.Add(this, [&selected](int32_t) { ++selected; });
  // Hand 0 is the equipped one; hand 2 is neither owned nor waiting for a video.
  TheStore().OnElementSelected(ElementType::Hand, 0);
  TheStore().OnElementSelected(ElementType::Hand, 2);
  // The handler refers to a local variable, so it has to be removed before the test returns.
  Store::HandSelected.Remove(this);
  EXPECT_EQ(selected, 0);
  EXPECT_FALSE(TheStore().AwaitingAdCallback());
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
}

// ---- Readiness poll

TEST_F(StoreTest, AVideoBecomingReadySwitchesTheConfigurationWithinHalfASecond) {
  // Each load takes 3 s to fill, so no video is ready when the store opens and the change can be
  // timed.
  for (int i = 0; i < 4; ++i) MediationSdk::Script().loads.push_back({.filled = true, .delay = 3.0});
  StartLevel();
  OpenStore();
  ASSERT_FALSE(AdsHandler::RewardedAdReady());
  EXPECT_EQ(TheStore().StoreConfiguration(), StoreConfiguration::RewardedAdNotReady);
  const auto readyAt = RunUntil([] { return AdsHandler::RewardedAdReady(); });
  ASSERT_TRUE(readyAt);
  const auto switchedAt =
      RunUntil([] { return TheStore().StoreConfiguration() == StoreConfiguration::RewardedAdReady; });
  ASSERT_TRUE(switchedAt);
  // At worst the video turns ready just after a poll and waits a whole interval for the next one.
  // One frame of 1/30 s is added because polls fall on frames, and the last term allows for
  // rounding.
  EXPECT_LE(*switchedAt - *readyAt, Store::PollInterval + 1.0 / 30.0 + 1e-4);
}

// ---- Closing

struct Closing {
  const char* name;
  std::vector<int32_t> equippedHands;  // pressed in turn while open
  // Whether the level is won between the last choice and closing the store.
  bool won;
  // Whether closing fades into a fresh level.
  bool reloads;
};

class StoreClosingTest : public StoreTest, public testing::WithParamInterface<Closing> {};

TEST_P(StoreClosingTest, ReloadsTheLevelOnlyWhenTheEquippedLookChangedBeforeAWin) {
  const Closing& c = GetParam();
  // Both hands are owned, so choosing one equips it without a video or a purchase.
  PlayerInfo::SetUnlockedHands({0, 1});
  StartLevel();
  OpenStore();
  int selected = 0;
  Store::HandSelected.Add(this, [&selected](int32_t) { ++selected; });
  for (int32_t hand : c.equippedHands) TheStore().OnElementSelected(ElementType::Hand, hand);
  Store::HandSelected.Remove(this);
  // Each choice is announced, including the one that goes back to the first hand. The reload
  // therefore cannot simply follow from the number of announcements.
  EXPECT_EQ(selected, static_cast<int>(c.equippedHands.size()));
  // The win has to come before HideStore, which weighs the reload at the moment of closing.
  if (c.won) GameController::Instance->SetState(GameState::Win);
  TheStore().HideStore();
  EXPECT_FALSE(TheStore().IsOpen());
  EXPECT_EQ(TransitionsHandler::Instance->IsShowing(), c.reloads);
  EXPECT_EQ(TheStore().content->activeSelf(), c.reloads) << "only a reload leaves the store up, under the fade";
  if (!c.reloads) return;
  // The address is only compared and never followed, because the reload may already have destroyed
  // the old store.
  const Store* closed = &TheStore();
  EXPECT_TRUE(RunUntil([closed] { return Store::Instance && Store::Instance != closed; })) << "a fresh level";
}

// Going from hand 0 to 1 and back to 0 ends with the look the level already has, so nothing is
// reloaded: the look at closing is what counts. After a win even a changed hand does not reload.
INSTANTIATE_TEST_SUITE_P(Cases, StoreClosingTest,
                         testing::Values(Closing{"NothingEquipped", {}, false, false},
                                         Closing{"AnotherHand", {1}, false, true},
                                         Closing{"AnotherHandAndBack", {1, 0}, false, false},
                                         Closing{"AnotherHandAfterAWin", {1}, true, false}),
                         [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

}  // namespace
