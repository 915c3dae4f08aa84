// The balance counter, the run's coin counter, the level label and the slide hint on the level screen:
// when each shows, what each writes and how each moves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/economy/UpgradePurchaseTransaction.h"
#include "game/core/player/Player.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/helpers/Easings.h"
#include "game/screens/CoinsCollected.h"
#include "game/screens/Level.h"
#include "game/screens/Money.h"
#include "game/screens/MoneyTransfer.h"
#include "game/screens/OfflineEarnings.h"
#include "game/screens/SlideToPlay.h"
#include "game/screens/Store.h"
#include "screens/LevelScreenFixture.h"

namespace {

using namespace screenstest;

using Main::CoreModule::CollectableCoin;
using Main::CoreModule::Player;
using Main::CoreModule::PlayerState;
using Main::CoreModule::UpgradeType;
using Main::UIModule::CoinsCollected;
using Main::UIModule::Level;
using Main::UIModule::Money;
using Main::UIModule::SlideToPlay;

// Builds a level screen, raises the game's events or state changes by hand and checks which panels
// show, what they write and how they move. BuildLevel sets the balance, level and type, Panel
// finds the panel under test, and Frames steps the engine. Tests that build a level per case call
// ClearLevel after it, so the next case begins with a fresh screen. The coin tests need a runner
// in a given state, so they keep one disabled and set its state directly.
class InRunPanelsTest : public screenstest::LevelScreenTest {
 protected:
  // Covers a test that stops at a failed assert before its own Remove: the event is static and
  // would keep a callback into this finished test.
  void TearDown() override {
    Money::MoneyCounterUpdated.Remove(this);
    LevelScreenTest::TearDown();
  }

  // A runner that only holds its state: with no runway under it, running would drop it.
  Player* StillRunner(PlayerState state) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->SetEnabled(false);
    player->SetState(state);
    return player;
  }

  // A null object counts as hidden, and a parent that is off hides its children too.
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static std::string Text(const engine::Text* label) { return label ? label->text() : "<none>"; }
};

TEST_F(InRunPanelsTest, PanelsFollowTheGameStateAndThePreGameOnesLeaveForGood) {
  BuildLevel();
  auto* money = Panel<Money>();
  auto* level = Panel<Level>();
  auto* slide = Panel<SlideToPlay>();
  auto* coins = Panel<CoinsCollected>();
  ASSERT_TRUE(money && level && slide && coins);
  EXPECT_EQ(Money::Instance, money);

  // The steps run in order on one level. The last repeats the first state with another result: the
  // balance comes back, while the level label and the hint stay away once the run has started.
  struct Step {
    GameState state;
    bool money, level, slide;
  } steps[] = {
      {GameState::PreGame, true, true, true},   {GameState::Game, false, false, false},
      {GameState::Lose, false, false, false},   {GameState::Win, true, false, false},
      {GameState::PreGame, true, false, false},
  };
  EXPECT_TRUE(Shown(money->content));
  EXPECT_TRUE(Shown(&level->gameObject()));
  EXPECT_TRUE(Shown(&slide->gameObject()));
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.state));
    controller->SetState(s.state);
    Frames(1);
    EXPECT_EQ(Shown(money->content), s.money);
    EXPECT_EQ(Shown(&level->gameObject()), s.level);
    EXPECT_EQ(Shown(&slide->gameObject()), s.slide);
    EXPECT_FALSE(Shown(coins->content)) << "the coin counter waits for a coin";
  }
}

TEST_F(InRunPanelsTest, LevelLabelNamesTheReachedLevelOfAStandardLevelOnly) {
  struct Case {
    LevelType type;
    int level;
    bool shown;
    const char* text;
  } cases[] = {
      {LevelType::LevelStandard, 1, true, "LEVEL 1"},
      {LevelType::LevelStandard, 37, true, "LEVEL 37"},
      {LevelType::LevelVIP, 12, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    BuildLevel(0, c.level, c.type);
    Level* label = Panel<Level>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Shown(&label->gameObject()), c.shown);
    if (c.text) {
      EXPECT_EQ(Text(label->textMesh), c.text);
    }
    ClearLevel();
  }
}

TEST_F(InRunPanelsTest, MoneyCounterStartsAtTheBalanceAndMovesOnlyByItsEvents) {
  using Main::CoreModule::OfflineEarnings;
  using Main::CoreModule::Upgrades;
  using Main::UIModule::MoneyTransfer;
  using Main::UIModule::Store;
  // The change is a callback so that it runs after the counter has been built and the listener
  // added. An upgrade carries its price and whether it was a video one: 27000 - 1800 gives 25.20K,
  // while the video upgrade leaves 1500 as it is yet still pops.
  struct Case {
    const char* name;
    int start;
    std::function<void()> raise;
    const char* text;
    bool pops;
  } cases[] = {
      {"999 and 2 landing", 999, [] { MoneyTransfer::TransferComplete(2); }, "1.00K", true},
      {"1000 exactly", 998, [] { MoneyTransfer::TransferComplete(2); }, "1000", true},
      {"a store purchase of 300", 1200, [] { Store::CoinsSpentViaStore(-300); }, "900", true},
      {"an upgrade for 1800", 27000,
       [] {
         Upgrades::UpgradeGranted({UpgradeType::Shield, 1800, false});
       },
       "25.20K", true},
      {"a video upgrade", 1500,
       [] {
         Upgrades::UpgradeGranted({UpgradeType::Shield, 0, true});
       },
       "1.50K", true},
      {"spent below zero", 100, [] { Store::CoinsSpentViaStore(-150); }, "-50", true},
      // Offline earnings have paid the record already: the counter reads it again, quietly.
      {"offline earnings", 40,
       [] {
         PlayerInfo::SetMoney(1040);
         OfflineEarnings::OfflineEarningsCollected();
       },
       "1.04K", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildLevel(c.start);
    Money* money = Panel<Money>();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(Text(money->textMesh), Money::FormatCount(c.start));
    int updates = 0;
    Money::MoneyCounterUpdated.Add(this, [&updates] { ++updates; });
    // A decoy balance: a counter that read the record again for the 998 case would show 5 or 7 and
    // not 1000. The offline case overwrites it with 1040 in its own callback.
    PlayerInfo::SetMoney(5);  // the counter never reads the balance again for a transfer
    c.raise();
    EXPECT_EQ(Text(money->textMesh), c.text);
    EXPECT_EQ(updates, c.pops ? 1 : 0);
    engine::Transform& icon = money->iconTransform->transform();
    Frames(1);
    // One frame into the 0.1 s pop: 1 + 0.15 sin(pi / 3).
    EXPECT_NEAR(icon.localScale().x, c.pops ? 1.0f + 0.15f * std::sin(engine::Mathf::PI / 3) : 1.0f, 1e-4f);
    // Four frames are 0.133 s, past the pop's 0.1 s. The exact compare needs the pop to end on 1
    // itself, not on a sine close to it.
    Frames(3);
    EXPECT_EQ(icon.localScale(), engine::Vector3::one);
    // The listener holds a reference to this round's counter, so it must go before the round ends.
    Money::MoneyCounterUpdated.Remove(this);
    ClearLevel();
  }
}

TEST_F(InRunPanelsTest, AChangeDuringAPopRestartsIt) {
  BuildLevel(10);
  Money* money = Panel<Money>();
  engine::Transform& icon = money->iconTransform->transform();
  money->OnTransferComplete(5);
  Frames(2);
  money->OnTransferComplete(5);  // 2/30 s in: the pop starts over from scale 1
  EXPECT_EQ(Text(money->textMesh), "20");
  // Had the first pop run on, this would be its third frame, with sin(pi) = 0 and the scale 1; a
  // restarted one is at 1.13.
  Frames(1);
  EXPECT_NEAR(icon.localScale().x, 1.0f + 0.15f * std::sin(engine::Mathf::PI / 3), 1e-4f);
  money->Hide();
  EXPECT_FALSE(Shown(money->content));
}

TEST_F(InRunPanelsTest, MoneyCountsAboveAThousandInThousands) {
  // 1000 itself stays plain, and so do negative numbers. 1005 is the rounding case: 1.005 as a
  // double lies just below the half, so printing it with two decimals would give 1.00. At 999999
  // the rounding reaches 1000.00K and no larger unit takes over.
  struct Case {
    int count;
    const char* text;
  } cases[] = {
      {0, "0"},          {999, "999"},        {1000, "1000"},       {1001, "1.00K"}, {1500, "1.50K"},  {1005, "1.01K"},
      {25000, "25.00K"}, {123456, "123.46K"}, {999999, "1000.00K"}, {-20, "-20"},    {-5000, "-5000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Money::FormatCount(c.count), c.text) << c.count;
}

TEST_F(InRunPanelsTest, CoinCounterSlidesInWithTheFirstCoinOfAMovingRunnerOnly) {
  struct Case {
    PlayerState state;
    bool shown;
  } cases[] = {
      {PlayerState::Moving, true},
      {PlayerState::Reviving, false},
      {PlayerState::Idle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    BuildLevel();
    CoinsCollected* coins = Panel<CoinsCollected>();
    Player* player = StillRunner(c.state);
    // A coin adds 20 in each of these states; the state decides whether the counter slides in.
    CollectableCoin::Collected();
    EXPECT_EQ(Shown(coins->content), c.shown);
    EXPECT_EQ(coins->isEnabled, c.shown);
    EXPECT_EQ(Text(coins->textMesh), "20") << "the count is written while hidden too";
    CollectableCoin::Collected();
    EXPECT_EQ(Text(coins->textMesh), "40");
    // Removed at once, so the next case does not find two runners.
    engine::Object::DestroyImmediate(&player->gameObject());
    ClearLevel();
  }
}

TEST_F(InRunPanelsTest, CoinCounterSlidesFromTheRightOnAnElasticCurveAndLeavesAtTheFinishForGood) {
  BuildLevel();
  CoinsCollected* coins = Panel<CoinsCollected>();
  Player* player = StillRunner(PlayerState::Moving);
  CollectableCoin::Collected();
  const float start = engine::Time::time();
  // The slide begins 250 to the right of its place. An elastic curve runs past 1 before it
  // settles, so x goes below 0 on the way.
  EXPECT_EQ(coins->contentRectTransform->anchoredPosition(), engine::Vector2(250.0f, -300.0f));
  for (int frame = 1; frame < 30; ++frame) {
    Frames(1);
    const float e = Main::Easings::ElasticEaseOut((engine::Time::time() - start) / 1.0f);
    EXPECT_NEAR(coins->contentRectTransform->anchoredPosition().x, 250.0f - 250.0f * e, 1e-3f) << frame;
  }
  // That makes 31 frames, past the 1 s of the slide, so x must be exactly 0.
  Frames(2);
  EXPECT_EQ(coins->contentRectTransform->anchoredPosition(), engine::Vector2(0.0f, -300.0f));

  player->SetState(PlayerState::CrossingFinishLine);
  EXPECT_FALSE(Shown(coins->content));
  // Not even a revive and more coins bring it back within the level.
  player->SetState(PlayerState::Reviving);
  player->SetState(PlayerState::Moving);
  // Still counted, from 20 to 40, though the panel stays hidden.
  CollectableCoin::Collected();
  EXPECT_FALSE(Shown(coins->content));
  EXPECT_EQ(Text(coins->textMesh), "40");
}

TEST_F(InRunPanelsTest, SlideHintSwaysAndTiltsOnTheGameClock) {
  BuildLevel();
  SlideToPlay* slide = Panel<SlideToPlay>();
  auto* rect = slide->GetComponent<engine::RectTransform>();
  const float restY = rect->anchoredPosition().y;
  // The second case takes the values the panel was built with. They are read here, before the loop
  // overwrites them.
  struct Case {
    float speed, rotationSpeed, offset, angle;
  } cases[] = {
      {1.0f, 2.0f, 0.0f, 0.0f},  // the defaults: still
      {slide->speed, slide->rotationSpeed, slide->offset, slide->angle},
      {3.0f, 1.0f, 50.0f, -20.0f},
  };
  for (const Case& c : cases) {
    slide->speed = c.speed, slide->rotationSpeed = c.rotationSpeed, slide->offset = c.offset, slide->angle = c.angle;
    for (int frame = 0; frame < 12; ++frame) {
      Frames(1);
      // The phase is clock times speed, with no start time, so the fields can change between
      // frames without a restart.
      const float t = engine::Time::time();
      EXPECT_NEAR(rect->anchoredPosition().x, c.offset * std::sin(t * c.speed), 1e-3f);
      EXPECT_EQ(rect->anchoredPosition().y, restY);
      const engine::Quaternion expected =
          engine::Quaternion::AngleAxis(c.angle * std::sin(t * c.rotationSpeed), engine::Vector3::forward);
      // Compares by the angle between the two rotations, in degrees, since a quaternion and its
      // negative are the same rotation.
      EXPECT_NEAR(engine::Quaternion::Angle(slide->transform().localRotation(), expected), 0.0f, 0.05f);
    }
  }
}

}  // namespace
