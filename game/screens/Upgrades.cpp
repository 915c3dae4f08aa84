/*
 * Sells upgrade levels for coins or a rewarded video and keeps the three rows in step with the
 * saved levels and balance. A coin purchase completes within PurchaseUpgrade. A video purchase
 * spans several calls: PurchaseUpgrade stores the type and shows the ad, OnRewardedAdCompleted
 * notes the reward, and OnRewardedAdHidden grants it. Both ways end in Grant, which raises
 * UpgradeGranted and redraws the rows.
 */
#include "game/screens/Upgrades.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/economy/UpgradesUtils.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/screens/OfflineEarnings.h"
#include "game/screens/Store.h"
#include "game/screens/Upgrade.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::GameState;
using CoreModule::PlayerInfo;
using CoreModule::UpgradesInfo;
using CoreModule::UpgradeState;
using CoreModule::UpgradesUtils;
using CoreModule::UpgradeType;

namespace {

// A float as the device writes it by default: up to seven significant digits, no trailing zeros, and
// the decimal separator of the process's locale.
std::string DefaultNumber(float value) {
  // Seven digits drop the noise of binary floats: 0.1f is written as "0.1", not as 0.1000000015.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

// Stays at the maximum level instead of passing it.
int32_t NextLevel(int32_t level) { return std::min(level + 1, UpgradesUtils::MaxUpgradeLevel); }

}  // namespace

Upgrades::Upgrades() {
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &Upgrades::OnGameStateUpdated);
  ListenWhileEnabled(CoreModule::OfflineEarnings::OfflineEarningsCollected, &Upgrades::OnBalanceChanged);
  ListenWhileEnabled(Store::CoinsSpentViaStore, &Upgrades::OnCoinsSpentViaStore);
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &Upgrades::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &Upgrades::OnRewardedAdHidden);
}

void Upgrades::Awake() {
  // Below the first offered level the panel switches its own object off and leaves the rows
  // without a setup.
  if (PlayerInfo::LevelReached() < FirstOfferedLevel) {
    gameObject().SetActive(false);
    return;
  }
  UpdateGUI();
}

std::string Upgrades::ValueText(UpgradeType type, int32_t level) {
  switch (type) {
    case UpgradeType::Shield:
      // Shows the gain over the base duration, not the whole duration.
      return "+" + DefaultNumber(UpgradesUtils::GetShieldDuration(level) - UpgradesUtils::BaseShieldDuration) + "s";
    case UpgradeType::OfflineEarnings:
      return "+" + std::to_string(UpgradesUtils::GetOfflineEarningsMultiplier(level)) + "%";
    case UpgradeType::GlacetteValue: return "+" + DefaultNumber(UpgradesUtils::GetGlacetteValue(level)) + "%";
  }
  return "";
}

std::string Upgrades::Placement(UpgradeType type) {
  switch (type) {
    case UpgradeType::Shield: return "UpgradeShield";
    case UpgradeType::OfflineEarnings: return "UpgradeOfflineEarnings";
    case UpgradeType::GlacetteValue: return "UpgradeGlacetteValue";
  }
  return "Upgrade";
}

// Redraws all rows, not just the one bought, because a lower balance can put the others out of
// reach.
void Upgrades::UpdateGUI() {
  const std::pair<Upgrade*, UpgradeType> rows[] = {{shieldUpgrade.get(), UpgradeType::Shield},
                                                   {offlineEarningsUpgrade.get(), UpgradeType::OfflineEarnings},
                                                   {glacetteValueUpgrade.get(), UpgradeType::GlacetteValue}};
  for (const auto& [row, type] : rows) {
    if (!row) continue;
    const int32_t level = UpgradesInfo::GetUpgradeLevel(type);
    row->Setup(UpgradesUtils::GetUpgradeState(level), level, ValueText(type, level));
  }
}

void Upgrades::PurchaseUpgrade(UpgradeType type) {
  // State and price are worked out afresh from the saved level, so a press does not depend on what
  // the row last displayed.
  const int32_t level = UpgradesInfo::GetUpgradeLevel(type);
  switch (UpgradesUtils::GetUpgradeState(level)) {
    case UpgradeState::UnlockForCoins: {
      const int32_t price = UpgradesUtils::GetUpgradeCost(level);
      const int32_t money = PlayerInfo::Money();
      if (money < price) return;
      // Level and balance are both written before Grant, whose redraw reads them back.
      UpgradesInfo::SetUpgradeLevel(type, NextLevel(level));
      PlayerInfo::SetMoney(money - price);
      Grant(type, price, false);
      SendInteractionFeedback();
      return;
    }
    case UpgradeState::UnlockForRV:
      if (!AdsHandler::RewardedAdReady()) return;
      // The ad callbacks carry no upgrade type, so it is kept here until the video is hidden.
      pendingRVUpgrade = type;
      // Set before the ad is shown, so that its callbacks are recognised as belonging to this
      // purchase.
      awaitingAdCallback = true;
      SetShown(adLoadRaycastBlocker, true);
      SendInteractionFeedback();
      AdsHandler::Instance->ShowRewardedAd(Placement(type));
      return;
    case UpgradeState::Maxed: return;
  }
}

void Upgrades::Grant(UpgradeType type, int32_t coinsCost, bool rvWatched) {
  UpgradeGranted.Invoke(CoreModule::UpgradePurchaseTransaction(type, coinsCost, rvWatched));
  UpdateGUI();
}

void Upgrades::OnGameStateUpdated(GameState state) {
  if (state == GameState::Game) SetShown(content, false);
}

void Upgrades::OnRewardedAdCompleted() {
  // Just remembers the reward; the level is raised once the video is hidden. Completions are
  // ignored while no upgrade is waiting, such as those of a video started elsewhere.
  if (awaitingAdCallback) rewardedAdCompleted = true;
}

void Upgrades::OnRewardedAdHidden() {
  if (!awaitingAdCallback) return;
  awaitingAdCallback = false;
  // A video closed without completing skips the grant, yet the blocker below is still removed.
  if (rewardedAdCompleted) {
    // Cleared so that the next video, if closed early, does not grant on this one's completion.
    rewardedAdCompleted = false;
    // Read again: the level may have moved while the video played.
    UpgradesInfo::SetUpgradeLevel(pendingRVUpgrade, NextLevel(UpgradesInfo::GetUpgradeLevel(pendingRVUpgrade)));
    // A video upgrade is reported with a cost of 0 coins and the watched flag set.
    Grant(pendingRVUpgrade, 0, true);
  }
  SetShown(adLoadRaycastBlocker, false);
}

}  // namespace Main::UIModule
