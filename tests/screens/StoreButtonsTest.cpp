// The store's small pieces: the price, countdown and stack-value formats, the lockable buttons' faces
// and floating error text, the video button's free, counting and ready states, the store button's
// badge, the coins tutorial's start rule and the item-unlocked overlay's timings and buttons.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/helpers/Easings.h"
#include "game/prefabs/StoreButtonPrefabs.h"
#include "game/screens/CoinsLockableButton.h"
#include "game/screens/ImageShineAnimator.h"
#include "game/screens/ItemUnlockedShowcase.h"
#include "game/screens/PriceTag.h"
#include "game/screens/ShopRVLockableButton.h"
#include "game/screens/Store.h"
#include "game/screens/StoreButton.h"
#include "game/screens/TimedReward.h"
#include "game/screens/TutorialCoinsUnlock.h"
#include "game/services/PromptUI.h"
#include "screens/LevelScreenFixture.h"
#include "screens/ScreenDriving.h"

namespace {

using engine::DateTime;
using engine::GameObject;
using Main::Easings;
using Main::CoreModule::ItemInfo;
using Main::CoreModule::ItemType;
using Main::CoreModule::LevelType;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::RewardsInfo;
using Main::CoreModule::TimedReward;
using Main::UIModule::CoinsLockableButton;
using Main::UIModule::ItemUnlockedShowcase;
using Main::UIModule::PriceTag;
using Main::UIModule::ShopRVLockableButton;
using Main::UIModule::Store;
using Main::UIModule::StoreButton;
using Main::UIModule::TutorialCoinsUnlock;

// Checks the store's formatters as plain functions, then its buttons, badge, tutorial and unlock
// overlay as live objects. Saved values such as money, purchase counts and owned items are set
// first, the objects are made next, and frames are run where they need time to start or animate.
// Two clocks are in play: time stamps read DateTime, which a test can freeze and move by hand,
// while animations follow engine time, which advances with the frames run. Small pieces are built
// on a canvas from StoreContent(); the store button and the price tag are tested in a whole level.
TEST(StoreFormatsTest, PricesReadInThousandsFromOneThousandOn) {
  // Below 10000 the thousands carry one decimal and from 10000 on none. Rounding makes 9999 read
  // as 10.0K (9.999 to one decimal), while 10000 itself reads as 10K.
  const struct {
    int32_t money;
    const char* text;
  } cases[] = {{999, "999"},    {1200, "1.2K"}, {2500, "2.5K"}, {5000, "5.0K"},
               {9999, "10.0K"}, {10000, "10K"}, {15000, "15K"}, {30000, "30K"}};
  for (const auto& c : cases) EXPECT_EQ(CoinsLockableButton::GetFormattedMoneyString(c.money), c.text) << c.money;
}

TEST(StoreFormatsTest, CountdownReadsMinutesAndSecondsUpToAnHour) {
  // 360 seconds is 6 * 60 and reads 06:00. There is no hours field, so 3600 is held at 59:59
  // instead of turning into 60:00.
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {{360, "06:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "59:59"}, {0, "00:00"}};
  for (const auto& c : cases) EXPECT_EQ(ShopRVLockableButton::GetFormattedSeconds(c.seconds), c.text) << c.seconds;
}

TEST(StoreFormatsTest, StackValueHasTwoDecimals) {
  // The value is rounded, not cut: 12.345f is stored slightly above 12.345 and so becomes 12.35.
  const struct {
    float value;
    const char* text;
  } cases[] = {{3.6f, "3.60"}, {0.0f, "0.00"}, {0.5f, "0.50"}, {12.345f, "12.35"}};
  for (const auto& c : cases) EXPECT_EQ(PriceTag::GetFormattedMoneyString(c.value), c.text) << c.value;
}

// Shared by the button, badge and tutorial tests and extended for the unlock overlay. It adds a
// hand-moved clock and a bare store canvas to the level fixture.
class StoreButtonsTest : public screenstest::LevelScreenTest {
 protected:
  void TearDown() override {
    // The installed provider reads a member of this fixture, so it must be gone before the object
    // is destroyed. Tests that did not freeze the clock pass through here too.
    DateTime::SetNowProvider({});
    LevelScreenTest::TearDown();
  }

  /// The clock the time stamps read, moved by hand.
  void FreezeClock() {
    now = DateTime::UtcNow();
    // The lambda reads the member on each call, so assigning to now is enough to move the clock;
    // the provider need not be installed again.
    DateTime::SetNowProvider([this] { return now; });
  }

  /// A store content of its own on a canvas, with the video-unlock timer of the scene.
  GameObject& StoreContent() {
    GameObject* root = GameObject::Create("Store");
    Main::Services::PromptUI::MakeCanvas(*root, 10);
    // The timer is an object of its own, not a child of the returned root, so a test that builds
    // several stores must destroy both. Each call overwrites the pointer.
    timer = GameObject::Create("TimedReward")->AddComponent<TimedReward>();
    return *root;
  }

  // Unlocks the full id lists of both kinds, leaving nothing for either unlock button to offer.
  static void OwnEverything() {
    PlayerInfo::SetUnlockedGlacettes(Main::CoreModule::GlacettesDataDistributor::IDs());
    PlayerInfo::SetUnlockedHands(Main::CoreModule::HandsDataDistributor::IDs());
  }

  // False for null as well, so EXPECT_FALSE(Shows(x)) holds both for a hidden object and for one
  // that does not exist. A hidden parent also counts as hidden.
  static bool Shows(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool Shows(const GameObject* go) { return go && go->activeInHierarchy(); }
  static float Y(const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->anchoredPosition().y; }

  DateTime now;
  // Set by StoreContent() and by the badge test; the scene owns the object.
  TimedReward* timer = nullptr;
};

TEST_F(StoreButtonsTest, LockSwapsTheFaceTheShineTheOutlinesAndTheDot) {
  const auto buttons = Main::Prefabs::CreateStoreUnlockButtons(StoreContent());
  CoinsLockableButton* coins = buttons.coins;
  // Lets the new objects start before the lock state is forced from outside.
  Frames(1);
  // Locking again at the end checks the way back from unlocked, not just the first lock.
  for (bool locked : {true, false, true}) {
    coins->Lock(locked);
    EXPECT_EQ(coins->IsLocked(), locked);
    EXPECT_EQ(coins->buttonImage->sprite(), locked ? coins->lockedSprite : coins->unlockedSprite) << locked;
    EXPECT_EQ(coins->shineAnimator->isShining, !locked) << locked;
    const engine::Color outline = locked ? coins->outlineColorDisabled : coins->outlineColor;
    EXPECT_EQ(coins->costTextMeshOutline->color(), outline) << locked;
    EXPECT_EQ(coins->coinOutlineImage->color(), outline) << locked;
    EXPECT_EQ(Shows(coins->notificationIconObject), !locked) << locked;
  }
}

TEST_F(StoreButtonsTest, LockedPressFloatsTheErrorAndASecondPressStartsItAgain) {
  const auto buttons = Main::Prefabs::CreateStoreUnlockButtons(StoreContent());
  CoinsLockableButton* coins = buttons.coins;
  int clicked = 0;
  coins->Clicked.Add(this, [&] { ++clicked; });
  Frames(1);
  coins->Lock(true);
  // The float runs for one second: height 80 + 150t and alpha 1 - ExponentialEaseIn(t), with t in
  // seconds since the press.
  engine::Text* error = coins->ErrorText();
  EXPECT_FALSE(Shows(error));

  coins->Select();
  EXPECT_TRUE(Shows(error));
  EXPECT_EQ(error->text(), "NOT ENOUGH COINS");
  EXPECT_FLOAT_EQ(Y(error), 80.0f);
  const double start = engine::Time::timeAsDouble();
  while (engine::Time::timeAsDouble() - start < 0.5) Frames(1);
  // The loop stops on the first frame at or past 0.5 s, so the formulas use the time really
  // elapsed. At exactly 0.5 the height would be 80 + 75 = 155.
  const float t = static_cast<float>(engine::Time::timeAsDouble() - start);
  EXPECT_NEAR(Y(error), 80.0f + 150.0f * t, 0.01f);
  EXPECT_NEAR(error->color().a, 1.0f - Easings::ExponentialEaseIn(t), 1e-4f);

  // Pressed while the first float is still running; height and alpha must return to their starting
  // values within the call, before another frame.
  coins->Select();
  EXPECT_FLOAT_EQ(Y(error), 80.0f) << "the second press starts the float from the bottom";
  EXPECT_FLOAT_EQ(error->color().a, 1.0f);
  const double restart = engine::Time::timeAsDouble();
  while (engine::Time::timeAsDouble() - restart < 0.9) Frames(1);
  // At least 1.4 s have passed since the first press and 0.9 s since the second, so an end left
  // over from the first float would already have hidden the text.
  EXPECT_TRUE(Shows(error)) << "the first press's second is over, the second's is not";
  // Five frames at 30 a second add about 0.17 s, which takes the second float past its one second.
  Frames(5);
  EXPECT_FALSE(Shows(error));
  // Neither of the two locked presses may reach the listeners of Clicked.
  EXPECT_EQ(clicked, 0);

  coins->Lock(false);
  coins->Select();
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(Shows(error));
  coins->Clicked.Remove(this);
}

TEST_F(StoreButtonsTest, PriceFollowsThePurchasesAndSitsBesideTheCoinAsOneCentredGroup) {
  // One earlier purchase puts the price at 2500. The count is set before the button exists, so the
  // first text already has to reflect it.
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(1);
  const auto buttons = Main::Prefabs::CreateStoreUnlockButtons(StoreContent());
  CoinsLockableButton* coins = buttons.coins;
  Frames(1);
  EXPECT_EQ(coins->costTextMesh->text(), "2.5K");
  EXPECT_EQ(coins->costTextMeshOutline->text(), "2.5K");

  // The count goes first so that the refresh set off by the change of owned items reads the new
  // value. No frame is run before the check, so the text must change within that call.
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(3);
  PlayerInfo::SetUnlockedGlacettes({0, 1});  // an award: the owned items change
  EXPECT_EQ(coins->costTextMesh->text(), "10K");
  const float width = coins->costTextMeshOutline->GetRenderedValues().x;
  const float textX = coins->costTextMeshOutline->GetComponent<engine::RectTransform>()->anchoredPosition().x;
  const float coinX = coins->coinRectTransform->anchoredPosition().x;
  EXPECT_GT(width, 0.0f);
  // The coin is 115 wide, hence 57.5 to each side. The group is centred when the text's left edge
  // and the coin's right edge are equally far from zero. With a text width of 100 and a gap of 8
  // the group spans 223, from -111.5 to 111.5, which puts textX at -61.5 and coinX at 54.
  EXPECT_NEAR((textX - width * 0.5f) + (coinX + 57.5f), 0.0f, 1e-3f)
      << "left edge of the text mirrors the coin's right";
  EXPECT_NEAR(coinX - 57.5f - (textX + width * 0.5f), 8.0f, 1e-3f) << "gap between them";
}

TEST_F(StoreButtonsTest, VideoButtonIsFreeFirstThenCountsDownThenShowsTheVideo) {
  // Without a frozen clock the exact readings 06:00 and 04:45 would depend on how long the test
  // takes to run.
  FreezeClock();
  GameObject& content = StoreContent();
  const auto buttons = Main::Prefabs::CreateStoreUnlockButtons(content);
  ShopRVLockableButton* rv = buttons.rv;
  Frames(1);
  // With no video unlock counted yet the button is ready and reads FREE in place of the video
  // icon.
  EXPECT_TRUE(rv->IsRewardReady());
  EXPECT_EQ(rv->timerTextMesh->text(), "FREE");
  EXPECT_EQ(rv->timerTextMeshOutline->text(), "FREE");
  EXPECT_TRUE(Shows(rv->timerTextMesh));
  EXPECT_FALSE(Shows(rv->rvIcon));
  EXPECT_TRUE(Shows(rv->notificationIconObject));
  EXPECT_EQ(rv->timerTextMeshOutline->color(), rv->outlineColor);

  // The free unlock, as the store makes it: the count, the award, then the event the timer hears.
  RewardsInfo::SetRandomItemsPurchasedWithRVCount(1);
  PlayerInfo::SetUnlockedGlacettes({0, 1});
  Store::RandomItemUnlockedWithRV.Invoke(ItemInfo{ItemType::Glacette, 1});
  Frames(1);
  EXPECT_FALSE(rv->IsRewardReady());
  // The free unlock starts the full wait of 360 seconds.
  EXPECT_EQ(rv->timerTextMesh->text(), "06:00");
  EXPECT_FALSE(Shows(rv->rvIcon));
  EXPECT_FALSE(Shows(rv->notificationIconObject));
  EXPECT_EQ(rv->timerTextMeshOutline->color(), rv->outlineColorDisabled);

  now = now.AddSeconds(75);
  Frames(1);
  // 360 - 75 = 285 seconds left, which is 4 * 60 + 45.
  EXPECT_EQ(rv->timerTextMesh->text(), "04:45");
  EXPECT_EQ(rv->timerTextMeshOutline->text(), "04:45");

  // 75 + 285 = 360, exactly the end of the wait. The button is ready again, but as one unlock is
  // now counted it shows the video icon instead of FREE.
  now = now.AddSeconds(285);
  Frames(2);
  EXPECT_TRUE(rv->IsRewardReady());
  EXPECT_TRUE(Shows(rv->rvIcon));
  EXPECT_FALSE(Shows(rv->timerTextMesh));
  EXPECT_TRUE(Shows(rv->notificationIconObject));
}

TEST_F(StoreButtonsTest, LockedVideoButtonBlamesTheTimerOnlyWhenAVideoIsReady) {
  const auto buttons = Main::Prefabs::CreateStoreUnlockButtons(StoreContent());
  ShopRVLockableButton* rv = buttons.rv;
  int clicked = 0;
  rv->Clicked.Add(this, [&] { ++clicked; });
  Frames(1);
  rv->Lock(true);
  rv->Select();
  // The lock is forced while the reward timer is not counting, and the message names the missing
  // video.
  EXPECT_EQ(rv->ErrorText()->text(), "VIDEO NOT READY") << "no ad facade here, so no video";
  EXPECT_EQ(clicked, 0);
  rv->Lock(false);
  rv->Select();
  // The unlocked press raises Clicked although there is still no video, so listeners cannot take
  // the event as proof that one is available.
  EXPECT_EQ(clicked, 1);
  rv->Clicked.Remove(this);
}

TEST_F(StoreButtonsTest, StoreButtonBadgeCountsTheUnlocksOnOffer) {
  // Keeps a time stamp taken from now at zero elapsed time, so the timer cannot run out in the
  // cases that need it to be waiting.
  FreezeClock();
  const struct {
    const char* name;
    int32_t money;
    bool timerReady;
    bool ownEverything;
    int shown;  // 0: hidden
  } cases[] = {
      {"coins and timer", 1200, true, false, 2},   {"timer only", 1199, true, false, 1},
      {"coins only", 5000, false, false, 1},       {"neither", 0, false, false, 0},
      {"nothing unlockable", 5000, true, true, 0},
  };
  for (const auto& c : cases) {
    // A default DateTime leaves the timer ready; the current moment starts a full wait.
    RewardsInfo::SetTimedRewardTimeStamp(c.timerReady ? DateTime() : now);
    // Saved ownership carries over between rounds, so each one goes back to the first item of both
    // kinds before the case may unlock the rest.
    PlayerInfo::SetUnlockedGlacettes({0});
    PlayerInfo::SetUnlockedHands({0});
    if (c.ownEverything) OwnEverything();
    {
      engine::detail::ConstructionScope scene;
      // Made once the time stamp is set and before the level is built, so the timer is already
      // there when the store button wakes.
      timer = GameObject::Create("TimedReward")->AddComponent<TimedReward>();
    }
    BuildLevel(c.money);
    auto* button = Panel<StoreButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Shows(button)) << c.name;
    EXPECT_EQ(Shows(button->notificationObject), c.shown > 0) << c.name;
    // The badge's text is left unchecked when the badge is hidden.
    if (c.shown > 0) {
      EXPECT_EQ(button->notificationsBadgeTextMesh->text(), std::to_string(c.shown)) << c.name;
    }
    ClearLevel();
    // The timer was made outside BuildLevel, so it is destroyed separately; left alive, it would
    // still be there beside the next round's timer.
    engine::Object::DestroyImmediate(&timer->gameObject());
  }
}

TEST_F(StoreButtonsTest, StoreButtonIsGoneOnAVIPLevelAndWhenTheRunStarts) {
  BuildLevel(0, 5, LevelType::LevelVIP);
  EXPECT_FALSE(Shows(Panel<StoreButton>()));
  ClearLevel();

  // The same arguments without the VIP type: the button shows here, which ties its absence above
  // to the level type.
  BuildLevel(0, 5);
  EXPECT_TRUE(Shows(Panel<StoreButton>()));
  controller->SetState(screenstest::GameState::Game);
  EXPECT_FALSE(Shows(Panel<StoreButton>()));
}

TEST_F(StoreButtonsTest, PriceTagShowsTheStackValueOnceTheRunStarts) {
  BuildLevel();
  auto* tag = Panel<PriceTag>();
  ASSERT_NE(tag, nullptr);
  // Visibility is read from the text component's enabled flag, as the tag's object may be active
  // while its text is off.
  EXPECT_FALSE(tag->textMesh->enabled());
  controller->SetState(screenstest::GameState::Game);
  EXPECT_TRUE(tag->textMesh->enabled());
}

TEST_F(StoreButtonsTest, CoinsTutorialShowsOnlyForAnAffordableFirstPurchaseOnAStandardLevel) {
  const struct {
    const char* name;
    int32_t money;
    int32_t coinPurchases;
    LevelType level;
    bool ownEverything;
    bool shows;
  } cases[] = {
      {"first purchase affordable", 1200, 0, LevelType::LevelStandard, false, true},
      {"short of coins", 1199, 0, LevelType::LevelStandard, false, false},
      {"bought before", 5000, 1, LevelType::LevelStandard, false, false},
      {"VIP level", 1200, 0, LevelType::LevelVIP, false, false},
      {"nothing unlockable", 1200, 0, LevelType::LevelStandard, true, false},
  };
  for (const auto& c : cases) {
    PlayerInfo::SetMoney(c.money);
    RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(c.coinPurchases);
    // The tutorial decides as it starts, so level type, money, counts and ownership are all in
    // place before the objects are made.
    Main::CoreModule::AppController::SetLoadedLevelType(c.level);
    PlayerInfo::SetUnlockedGlacettes({0});
    PlayerInfo::SetUnlockedHands({0});
    if (c.ownEverything) OwnEverything();
    GameObject& content = StoreContent();
    Main::Prefabs::CreateStoreUnlockButtons(content);
    TutorialCoinsUnlock* tutorial = Main::Prefabs::CreateTutorialCoinsUnlock(content);
    Frames(1);
    EXPECT_EQ(tutorial->IsShowing(), c.shows) << c.name;
    for (GameObject* go : tutorial->darkOverlays) EXPECT_EQ(Shows(go), c.shows) << c.name;
    for (GameObject* go : tutorial->handObjects) EXPECT_EQ(Shows(go), c.shows) << c.name;
    if (c.shows) {
      // A coin unlock of either kind should end the tutorial, and it must do so within the call,
      // as no frame follows before the checks.
      Store::RandomItemUnlockedWithCoins.Invoke(ItemInfo{ItemType::Hand, 1});
      EXPECT_FALSE(tutorial->IsShowing()) << c.name;
      for (GameObject* go : tutorial->darkOverlays) EXPECT_FALSE(Shows(go)) << c.name;
      for (GameObject* go : tutorial->handObjects) EXPECT_FALSE(Shows(go)) << c.name;
    }
    // Both are destroyed at once, so the next round's buttons and tutorial do not meet this
    // round's.
    engine::Object::DestroyImmediate(&content);
    engine::Object::DestroyImmediate(&timer->gameObject());
  }
}

// Adds the overlay and a count of selection events, plus helpers that step engine time to a given
// moment after a start.
class ItemUnlockedShowcaseTest : public StoreButtonsTest {
 protected:
  ItemUnlockedShowcase* Overlay() {
    GameObject& root = StoreContent();
    ItemUnlockedShowcase* overlay = Main::Prefabs::CreateItemUnlockedShowcase(root);
    Frames(1);
    // Call Overlay() once per test, as each call subscribes to both events. One counter serves
    // both because the tests only ask whether a selection was announced at all.
    Store::GlacetteSelected.Add(this, [this](int32_t) { ++selections; });
    Store::HandSelected.Add(this, [this](int32_t) { ++selections; });
    return overlay;
  }
  void TearDown() override {
    // Both handlers write to this object, so they are removed before the base fixture clears up.
    Store::GlacetteSelected.Remove(this);
    Store::HandSelected.Remove(this);
    StoreButtonsTest::TearDown();
  }
  static float Since(double start) { return static_cast<float>(engine::Time::timeAsDouble() - start); }
  // Stops on the first frame at or past the target. The small tolerance accepts a sum of frame
  // times that falls a hair short, which would otherwise cost one more frame.
  static void RunTo(double start, double seconds) {
    while (engine::Time::timeAsDouble() - start < seconds - 1e-6) engine::Engine::RunFrame();
  }
  int selections = 0;
};

TEST_F(ItemUnlockedShowcaseTest, HeadlineNamesTheKindOfItem) {
  ItemUnlockedShowcase* overlay = Overlay();
  const struct {
    ItemInfo item;
    const char* headline;
  } cases[] = {{{ItemType::Hand, 2}, "NEW HAND\nUNLOCKED!"}, {{ItemType::Glacette, 3}, "NEW GLACETTE\nUNLOCKED!"}};
  for (const auto& c : cases) {
    // The second item is shown without closing the first, so the texts must be replaced on an
    // overlay that is already open.
    overlay->ShowcaseItem(c.item);
    EXPECT_TRUE(Shows(overlay->content));
    EXPECT_EQ(overlay->itemUnlockedTextMesh->text(), c.headline);
    EXPECT_EQ(overlay->itemUnlockedTextMeshOutline->text(), c.headline);
    EXPECT_EQ(overlay->Item(), c.item);
  }
}

TEST_F(ItemUnlockedShowcaseTest, HeadlinePopsThenButtonsPopInThenTheSkipLabelFades) {
  // The length of a frame, used as the tolerance for moments that can only be seen on frame
  // boundaries.
  constexpr double Frame = 1.0 / 30.0;
  ItemUnlockedShowcase* overlay = Overlay();
  overlay->ShowcaseItem({ItemType::Glacette, 1});
  const double start = engine::Time::timeAsDouble();
  engine::Transform& headline = overlay->itemUnlockedTextMeshOutline->transform();
  EXPECT_FALSE(Shows(overlay->buttonsContent));
  EXPECT_FALSE(Shows(overlay->skipTextMesh));

  RunTo(start, 0.18);
  // The headline's scale follows an elastic curve over 0.9 s. At 0.18 s the curve is at 0.18 / 0.9
  // = 0.2, where it already exceeds full size.
  EXPECT_NEAR(headline.localScale().x, Easings::ElasticEaseOut(Since(start) / 0.9f), 1e-4f) << "overshoots";
  EXPECT_GT(headline.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(headline.localScale().z, 1.0f);
  RunTo(start, 1.0);
  EXPECT_FLOAT_EQ(headline.localScale().x, 1.0f);

  const auto shown = screenstest::RunUntil([&] { return Shows(overlay->buttonsContent); });
  ASSERT_TRUE(shown);
  // The buttons are due 1.2 s after the item is shown, which is 0.3 s after the headline has
  // settled.
  EXPECT_NEAR(*shown - start, 1.2, Frame);
  EXPECT_FALSE(Shows(overlay->skipTextMesh));
  EXPECT_FLOAT_EQ(overlay->tryItButton->localScale().x, 0.7f);
  // Later steps are measured from the frame on which the buttons appeared, not from the nominal
  // 1.2 s, so rounding to a frame does not add up along the sequence.
  const double popStart = *shown;
  RunTo(popStart, 0.25);
  // The pop goes from 0.7 to 1.0 over 0.5 s, so at 0.25 s the curve is read at its midpoint.
  const float expected = 0.7f + 0.3f * Easings::BackEaseOut(Since(popStart) / 0.5f);
  EXPECT_NEAR(overlay->tryItButton->localScale().y, expected, 1e-4f);

  const auto skipShown = screenstest::RunUntil([&] { return Shows(overlay->skipTextMesh); });
  ASSERT_TRUE(skipShown);
  // The label appears when the pop has ended, about 1.7 s after the start, and begins fully
  // transparent.
  EXPECT_NEAR(*skipShown - popStart, 0.5, Frame);
  EXPECT_FLOAT_EQ(overlay->tryItButton->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(overlay->skipTextMesh->color().a, 0.0f);
  RunTo(*skipShown, 0.1);
  // The fade is linear over 0.35 s: at 0.1 s the alpha is about 0.29, and at 0.4 s it has reached
  // 1 and stays there.
  EXPECT_NEAR(overlay->skipTextMesh->color().a, Since(*skipShown) / 0.35f, 1e-4f);
  RunTo(*skipShown, 0.4);
  EXPECT_FLOAT_EQ(overlay->skipTextMesh->color().a, 1.0f);
}

TEST_F(ItemUnlockedShowcaseTest, UseItEquipsWithoutASelectionEventAndMaybeLaterLeavesTheEquippedItem) {
  ItemUnlockedShowcase* overlay = Overlay();
  // The item is made an owned one before it is showcased and equipped, as after a real unlock.
  PlayerInfo::SetUnlockedHands({0, 2});
  overlay->ShowcaseItem({ItemType::Hand, 2});
  overlay->UseIt();
  EXPECT_EQ(PlayerInfo::HandID(), 2);
  EXPECT_FALSE(Shows(overlay->content));

  PlayerInfo::SetUnlockedGlacettes({0, 3});
  overlay->ShowcaseItem({ItemType::Glacette, 3});
  overlay->UseIt();
  EXPECT_EQ(PlayerInfo::GlacetteID(), 3);

  PlayerInfo::SetUnlockedGlacettes({0, 3, 4});
  overlay->ShowcaseItem({ItemType::Glacette, 4});
  // Item 3 was equipped in the previous step, so an id still at 3 shows that closing this way did
  // not equip item 4.
  overlay->MaybeLater();
  EXPECT_EQ(PlayerInfo::GlacetteID(), 3);
  EXPECT_FALSE(Shows(overlay->content));
  // Covers all three closings: equipping from the overlay changes the saved id without announcing
  // a selection.
  EXPECT_EQ(selections, 0);
}

}  // namespace
