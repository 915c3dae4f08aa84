// The upgrades panel on the level's screen: each row's payment state by flow channel, level and
// balance, its effect and price texts, buying with coins and with a video (completed, closed, none
// ready), the refresh of every row when the balance moves, and the levels it does not show on.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/ImageShineAnimator.h"
#include "game/screens/Money.h"
#include "game/screens/OfflineEarnings.h"
#include "game/screens/Store.h"
#include "game/screens/Upgrade.h"
#include "game/screens/Upgrades.h"
#include "game/services/AdsHandler.h"
#include "game/services/RemoteConfigsTracker.h"
#include "platform/ads/MediationSdk.h"
#include "screens/LevelScreenFixture.h"
#include "screens/ScreenDriving.h"

namespace Main::CoreModule {
// Where the test's failure messages find it.
std::ostream& operator<<(std::ostream& os, const UpgradePurchaseTransaction& t) {
  return os << "{" << static_cast<int>(t.UpgradeType) << ", " << t.CoinsCost << ", " << t.RVWatched << "}";
}
}  // namespace Main::CoreModule

namespace {

using Main::CoreModule::GameState;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::RemoteConfigsTracker;
using Main::CoreModule::UpgradePurchaseTransaction;
using Main::CoreModule::UpgradesInfo;
using Main::CoreModule::UpgradeType;
using Main::UIModule::Upgrade;
using Main::UIModule::Upgrades;
using platform::ads::AdsMode;
using platform::ads::MediationSdk;

// The order matters: Levels and the text tables are matched to these types by index, so levels[1]
// is the offline earnings level.
constexpr std::array<UpgradeType, 3> AllTypes = {UpgradeType::Shield, UpgradeType::OfflineEarnings,
                                                 UpgradeType::GlacetteValue};

/// The saved levels of shield, offline earnings and treat value.
using Levels = std::array<int, 3>;

/// What a row shows: its face, which state's content, the texts, the coin and whether it can be pressed.
struct RowView {
  std::string face;
  // The names of the active content objects run together, so a row with two of them up reads
  // "coinsvideo" and matches no expected view.
  std::string content;
  std::string value;
  // Left empty unless the coins content is up, so the text of a hidden label cannot enter a
  // comparison.
  std::string price;
  // A free step shows the coins content without the coin, which is why this is kept apart from
  // content.
  bool coin = false;
  bool pressable = false;

  bool operator==(const RowView&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RowView& v) {
  return os << "{" << v.face << ", " << v.content << ", " << v.value << ", " << v.price << ", coin " << v.coin
            << ", pressable " << v.pressable << "}";
}

class UpgradesTest : public screenstest::LevelScreenTest {
 protected:
  void SetUp() override {
    LevelScreenTest::SetUp();
    // The event is static and keyed by the fixture, so the grants of a whole test gather in one
    // list, in the order they were raised.
    Upgrades::UpgradeGranted.Add(this, [this](UpgradePurchaseTransaction t) { granted.push_back(t); });
    Main::UIModule::ClickableElement::OnClick.Add(this, [this] { ++clicks; });
  }
  void TearDown() override {
    // The handlers capture this fixture, so left in the static events they would be called on a
    // destroyed object by a later test.
    Upgrades::UpgradeGranted.Remove(this);
    Main::UIModule::ClickableElement::OnClick.Remove(this);
    LevelScreenTest::TearDown();
  }

  /// The ad services with a video loaded, the remote flow channel, the saved levels, then the level's
  /// screen for a player with that balance on that level.
  void Boot(int channel, Levels levels, int32_t money, int32_t level = 2, AdsMode ads = AdsMode::Complete) {
    // The ad mode has to be set before the services are created, and the frames after that give
    // the SDK time to start and load its video.
    Configure(With(ads));
    Main::Services::CreateBootServices();
    Frames(3);
    // After the boot: the remote values arrive with the SDK and would set the channel back.
    RemoteConfigsTracker::UpgradeFlowChannel = channel;
    // The levels go into the save before the screen is built, so the panel's first drawing already
    // shows them.
    for (size_t i = 0; i < AllTypes.size(); ++i) UpgradesInfo::SetUpgradeLevel(AllTypes[i], levels[i]);
    BuildLevel(money, level);
    panel = Panel<Upgrades>();
    ASSERT_NE(panel, nullptr);
  }

  Upgrade* Row(UpgradeType type) const {
    switch (type) {
      case UpgradeType::Shield: return panel->shieldUpgrade.get();
      case UpgradeType::OfflineEarnings: return panel->offlineEarningsUpgrade.get();
      case UpgradeType::GlacetteValue: return panel->glacetteValueUpgrade.get();
    }
    return nullptr;
  }

  // Collects what a player would see of one row into a value that can be compared whole. It also
  // checks the shine against the button, so each test that looks at a row covers that rule as
  // well.
  RowView View(UpgradeType type) const {
    Upgrade* row = Row(type);
    RowView v;
    v.face = row->buttonImage->sprite()->name();
    for (auto [go, name] : {std::pair{row->coinsSpecificContent, "coins"}, std::pair{row->rvSpecificContent, "video"},
                            std::pair{row->maxedSpecificContent, "max"}})
      if (go->activeSelf()) v.content += name;
    v.value = row->valueTextMesh->text();
    v.price = row->coinsSpecificContent->activeSelf() ? row->upgradeCostTextMesh->text() : "";
    v.coin = row->coinsSpecificContent->activeSelf() && row->coinRectTransform->gameObject().activeSelf();
    v.pressable = row->button->enabled();
    EXPECT_EQ(row->shineAnimator->isShining, v.pressable) << "a row shines exactly when it can be bought";
    return v;
  }

  /// A fresh engine and services for the next case of a table.
  void StartAfresh() {
    // The level goes first, while the engine that owns its objects still runs, and the engine
    // comes back last so the next Boot starts on an empty one. The handlers from SetUp stay in
    // place, and granted and clicks keep their content, so a table that checks them has to clear
    // them itself.
    ClearLevel();
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    engine::Engine::Init();
  }

  // Taps the button's object as a player would, so a disabled button can stop it. Tests that must
  // get past the button call the panel's purchase methods directly.
  void Press(UpgradeType type) const { screenstest::Tap(Row(type)->button->gameObject()); }

  // Belongs to the level built last; after ClearLevel it has to be fetched again.
  Upgrades* panel = nullptr;
  std::vector<UpgradePurchaseTransaction> granted;
  int clicks = 0;
};

TEST_F(UpgradesTest, RowsShowHowTheNextStepIsPaidByFlowChannelLevelAndBalance) {
  struct Case {
    const char* name;
    int channel;
    int level;
    int32_t money;
    RowView shield;  // the other rows show the same but for their effect text
  };
  // A step costs 600 coins times the current level, so level 4 costs 2400 and 2399 leaves the row
  // grey. On channel 0 level 3 asks a video, on channel 1 level 2 does. On channel 2, with 1000
  // coins in hand, the 600 step is paid in coins and the 1200 one by video. At level 40 the
  // channel no longer matters.
  const std::vector<Case> cases = {
      {"channel 0, a fresh player", 0, 0, 0, {"upgrade-coins", "coins", "+0s", "FREE", false, true}},
      {"channel 0, level 3 asks a video", 0, 3, 0, {"upgrade-video", "video", "+0.75s", "", false, true}},
      {"channel 0, level 4 out of reach", 0, 4, 2399, {"upgrade-grey", "coins", "+1s", "2.4K", true, false}},
      {"channel 0, level 4 paid exactly", 0, 4, 2400, {"upgrade-coins", "coins", "+1s", "2.4K", true, true}},
      {"channel 1, level 2 asks a video", 1, 2, 0, {"upgrade-video", "video", "+0.5s", "", false, true}},
      {"channel 1, level 3 for coins", 1, 3, 1800, {"upgrade-coins", "coins", "+0.75s", "1.8K", true, true}},
      {"channel 2, level 1 within 1000 coins", 2, 1, 1000, {"upgrade-coins", "coins", "+0.25s", "600", true, true}},
      {"channel 2, level 2 beyond 1000 coins", 2, 2, 1000, {"upgrade-video", "video", "+0.5s", "", false, true}},
      {"channel 1, level 39 for coins", 1, 39, 23400, {"upgrade-coins", "coins", "+9.75s", "23.4K", true, true}},
      {"level 40 on channel 0", 0, 40, 99999, {"upgrade-max", "max", "+10s", "", false, false}},
      {"level 40 on channel 2", 2, 40, 0, {"upgrade-max", "max", "+10s", "", false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three upgrades get the same level, so their rows must agree on face, price and coin, and
    // one expected view serves for all.
    Boot(c.channel, {c.level, c.level, c.level}, c.money);
    EXPECT_EQ(View(UpgradeType::Shield), c.shield);
    // Only the effect differs: at level 3 the shield reads +0.75s, offline earnings +15% and treat
    // value +3%.
    RowView offline = c.shield, value = c.shield;
    offline.value = "+" + std::to_string(5 * c.level) + "%";
    value.value = "+" + std::to_string(c.level) + "%";
    EXPECT_EQ(View(UpgradeType::OfflineEarnings), offline);
    EXPECT_EQ(View(UpgradeType::GlacetteValue), value);
    StartAfresh();
  }
}

TEST_F(UpgradesTest, EffectTextsFollowTheUpgradeFormulas) {
  Boot(0, {0, 0, 0}, 0);
  struct Case {
    Levels levels;
    std::array<const char*, 3> texts;
  };
  // Each level adds 0.25 s, 5% or 1%: 13 * 0.25 = 3.25 s and 21 * 5 = 105%. Whole seconds carry no
  // decimals, so level 4 reads +1s.
  const std::vector<Case> cases = {
      {{1, 1, 1}, {"+0.25s", "+5%", "+1%"}},
      {{4, 2, 7}, {"+1s", "+10%", "+7%"}},
      {{13, 21, 33}, {"+3.25s", "+105%", "+33%"}},
      {{40, 40, 40}, {"+10s", "+200%", "+40%"}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < AllTypes.size(); ++i) UpgradesInfo::SetUpgradeLevel(AllTypes[i], c.levels[i]);
    // The levels were written straight to the save, so the panel is told to rewrite its rows
    // before they are read.
    panel->UpdateGUI();
    for (size_t i = 0; i < AllTypes.size(); ++i) EXPECT_EQ(View(AllTypes[i]).value, c.texts[i]) << c.levels[i];
  }
}

TEST_F(UpgradesTest, CostsReadFreePlainOrThousandsWithOneDecimal) {
  // Up to and including 1000 the number stays plain. Above that it is divided by 1000 and rounded
  // to one decimal, so 1001 reads 1.0K, 1050 goes up to 1.1K and 99999 becomes 100.0K rather than
  // 99.9K.
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "FREE"},    {600, "600"},   {1000, "1000"},   {1001, "1.0K"},    {1050, "1.1K"},
      {1200, "1.2K"}, {6000, "6.0K"}, {23400, "23.4K"}, {99999, "100.0K"},
  };
  for (const auto& [cost, text] : cases) EXPECT_EQ(Upgrade::GetFormattedCost(cost), text) << cost;
}

TEST_F(UpgradesTest, PriceAndCoinSitAsOneCentredGroup) {
  Boot(0, {1, 2, 38}, 0);  // 600, 1.2K and 22.8K
  for (UpgradeType type : AllTypes) {
    Upgrade* row = Row(type);
    const float w = row->upgradeCostTextMesh->preferredWidth();
    // With no width the sums below would hold without a price being laid out at all.
    ASSERT_GT(w, 0.0f);
    // The text's position is its middle, so half the width to the left is where the group begins;
    // the coin's right edge ends it. Centring therefore puts the price at -(gap + coin) / 2 and
    // the coin at (price + gap) / 2.
    const float left = row->upgradeCostTextMesh->rectTransform().anchoredPosition().x - w * 0.5f;
    const float right = row->coinRectTransform->anchoredPosition().x + Upgrade::CoinWidth * 0.5f;
    EXPECT_NEAR(left, -right, 1e-3f) << "the group is centred";
    EXPECT_NEAR(right - left, w + Upgrade::PriceCoinGap + Upgrade::CoinWidth, 1e-3f);
  }
}

TEST_F(UpgradesTest, AFreshPlayersFirstStepOfEachUpgradeCostsNothing) {
  Boot(0, {0, 0, 0}, 0);
  for (UpgradeType type : AllTypes) Press(type);
  const std::vector<UpgradePurchaseTransaction> expected = {{UpgradeType::Shield, 0, false},
                                                            {UpgradeType::OfflineEarnings, 0, false},
                                                            {UpgradeType::GlacetteValue, 0, false}};
  EXPECT_EQ(granted, expected);
  // One click per purchase that went through.
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(PlayerInfo::Money(), 0);
  for (UpgradeType type : AllTypes) {
    EXPECT_EQ(UpgradesInfo::GetUpgradeLevel(type), 1);
    // All three are now at level 1 with a balance of 0, so the steps that were free a moment ago
    // are out of reach.
    EXPECT_EQ(View(type).face, "upgrade-grey") << "the next step costs 600";
  }
  EXPECT_EQ(Panel<Main::UIModule::Money>()->MoneyCountDisplayed(), 0);
}

TEST_F(UpgradesTest, BuyingForCoinsTakesThePriceAndRewritesEveryRow) {
  Boot(0, {1, 1, 2}, 1200);
  // The price of 1200 equals the balance, so this row can be bought now. That makes its grey face
  // further down a change caused by buying another upgrade.
  ASSERT_EQ(View(UpgradeType::GlacetteValue).face, "upgrade-coins");
  Press(UpgradeType::Shield);
  EXPECT_EQ(granted, std::vector<UpgradePurchaseTransaction>({{UpgradeType::Shield, 600, false}}));
  EXPECT_EQ(PlayerInfo::Money(), 600);
  EXPECT_EQ(UpgradesInfo::Shield(), 2);
  EXPECT_EQ(View(UpgradeType::Shield), (RowView{"upgrade-grey", "coins", "+0.5s", "1.2K", true, false}));
  // The 600 coins left are exactly this row's price, so it stays open while the two rows at 1200
  // close.
  EXPECT_EQ(View(UpgradeType::OfflineEarnings), (RowView{"upgrade-coins", "coins", "+5%", "600", true, true}));
  EXPECT_EQ(View(UpgradeType::GlacetteValue), (RowView{"upgrade-grey", "coins", "+2%", "1.2K", true, false}));
  EXPECT_EQ(Panel<Main::UIModule::Money>()->MoneyCountDisplayed(), 600);

  Press(UpgradeType::GlacetteValue);  // greyed out: no purchase
  // Calls the purchase past the disabled button, so the refusal has to come from the panel's own
  // check of the balance.
  panel->PurchaseGlacetteValueUpgrade();
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_EQ(UpgradesInfo::GlacetteValue(), 2);
  // Still the one click of the shield purchase; a refused one raises none.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UpgradesTest, TheLastStepReachesFortyAndAMaxedUpgradeIgnoresPresses) {
  // The step from 39 costs 39 * 600 = 23400, the whole balance, and offline earnings start out
  // already maxed.
  Boot(1, {39, 40, 0}, 23400);
  Press(UpgradeType::Shield);
  EXPECT_EQ(UpgradesInfo::Shield(), 40);
  EXPECT_EQ(PlayerInfo::Money(), 0);
  EXPECT_EQ(View(UpgradeType::Shield), (RowView{"upgrade-max", "max", "+10s", "", false, false}));
  granted.clear();
  Press(UpgradeType::OfflineEarnings);
  // The direct calls show that the limit of 40 is held by the purchase itself and not just by the
  // disabled button.
  panel->PurchaseShieldUpgrade();
  panel->PurchaseOfflineEarningsUpgrade();
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(UpgradesInfo::Shield(), 40);
  EXPECT_EQ(UpgradesInfo::OfflineEarnings(), 40);
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
}

TEST_F(UpgradesTest, ACompletedVideoGrantsTheVideoStep) {
  struct Case {
    int channel;
    UpgradeType type;
    int level;
    const char* placement;
    const char* valueAfter;
  };
  const std::vector<Case> cases = {
      {0, UpgradeType::Shield, 3, "UpgradeShield", "+1s"},
      {1, UpgradeType::OfflineEarnings, 2, "UpgradeOfflineEarnings", "+15%"},
      {2, UpgradeType::GlacetteValue, 5, "UpgradeGlacetteValue", "+6%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    Boot(c.channel, {c.level, c.level, c.level}, 100);
    // Both carry over from the previous case, since StartAfresh leaves the fixture's own fields
    // alone.
    granted.clear();
    clicks = 0;
    ASSERT_EQ(View(c.type).face, "upgrade-video");
    panel->PurchaseUpgrade(c.type);
    // The purchase returns at once with the video still to come. Until its callback the panel
    // counts as waiting and the blocker covers the screen, while the click has already been
    // raised.
    EXPECT_TRUE(panel->AwaitingAdCallback());
    EXPECT_TRUE(panel->adLoadRaycastBlocker->activeSelf());
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(screenstest::RunUntil([this] { return !panel->AwaitingAdCallback(); }));
    EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{c.placement});
    // A video step is reported with a cost of 0 and the video flag set, which tells it from a free
    // step that reports 0 and false.
    EXPECT_EQ(granted, std::vector<UpgradePurchaseTransaction>({{c.type, 0, true}}));
    EXPECT_EQ(UpgradesInfo::GetUpgradeLevel(c.type), c.level + 1);
    EXPECT_EQ(View(c.type).value, c.valueAfter);
    EXPECT_EQ(PlayerInfo::Money(), 100) << "a video step costs no coins";
    EXPECT_FALSE(panel->adLoadRaycastBlocker->activeSelf());
    StartAfresh();
  }
}

TEST_F(UpgradesTest, AVideoClosedEarlyGrantsNothingAndTheBlockerGoes) {
  Boot(0, {3, 0, 0}, 0, 2, AdsMode::Close);
  Press(UpgradeType::Shield);
  // Closing ends the wait just as completing does; without that the blocker would stay up.
  ASSERT_TRUE(screenstest::RunUntil([this] { return !panel->AwaitingAdCallback(); }));
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"UpgradeShield"});
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(UpgradesInfo::Shield(), 3);
  EXPECT_EQ(View(UpgradeType::Shield).face, "upgrade-video");
  EXPECT_FALSE(panel->adLoadRaycastBlocker->activeSelf());

  // Another screen's video is none of the panel's business.
  Main::CoreModule::AdsHandler::RewardedAdCompleted.Invoke();
  // Both events are raised while the panel waits for nothing. The row still stands at a video
  // step, so a panel that took them for its own would move the shield to 4.
  Main::CoreModule::AdsHandler::RewardedAdHidden.Invoke();
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(UpgradesInfo::Shield(), 3);
}

TEST_F(UpgradesTest, AVideoStepWithNoVideoReadyDoesNothing) {
  Boot(0, {3, 0, 0}, 0, 2, AdsMode::None);
  // Makes sure that the missing video is what stops the purchase below.
  ASSERT_FALSE(Main::CoreModule::AdsHandler::RewardedAdReady());
  Press(UpgradeType::Shield);
  EXPECT_FALSE(panel->AwaitingAdCallback());
  EXPECT_FALSE(panel->adLoadRaycastBlocker->activeSelf());
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
  // The click comes with a purchase that gets under way, so a press that cannot start a video
  // stays silent.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(UpgradesInfo::Shield(), 3);
}

TEST_F(UpgradesTest, RowsFollowTheBalanceWhenTheStoreOrOfflineEarningsMoveIt) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*raise)();
  };
  const std::vector<Case> cases = {
      {"store", [] { Main::UIModule::Store::CoinsSpentViaStore.Invoke(-600); }},
      {"offline earnings", [] { Main::CoreModule::OfflineEarnings::OfflineEarningsCollected.Invoke(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot(0, {1, 1, 1}, 1200);
    ASSERT_EQ(View(UpgradeType::Shield).face, "upgrade-coins");
    // The balance is changed first and the event raised after it. The store's -600 does not match
    // the drop from 1200 to 100, so the rows have to read the saved balance rather than work from
    // the amount they are sent.
    PlayerInfo::SetMoney(100);
    c.raise();
    for (UpgradeType type : AllTypes) EXPECT_FALSE(View(type).pressable);
    // Back to exactly the price of level 1, so the refresh must open rows as well as close them.
    PlayerInfo::SetMoney(600);
    c.raise();
    for (UpgradeType type : AllTypes) EXPECT_EQ(View(type).face, "upgrade-coins");
    StartAfresh();
  }
}

TEST_F(UpgradesTest, ThePanelIsAbsentOnLevelOneAndHidesWhenTheRunStarts) {
  Boot(0, {0, 0, 0}, 0, 1);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  ClearLevel();

  BuildLevel(0, 2);
  // The earlier panel went with its level, so the pointer is taken anew from the second one.
  panel = Panel<Upgrades>();
  ASSERT_TRUE(panel->gameObject().activeInHierarchy());
  // Checked before the run starts, so that the hidden content below is the work of the state
  // change.
  EXPECT_TRUE(panel->content->activeInHierarchy());
  controller->SetState(GameState::Game);
  EXPECT_FALSE(panel->content->activeInHierarchy());
}

}  // namespace
