/*
 * Keeps a displayed coin count and changes it in two ways. Transfers, store spending and granted
 * upgrades add a signed amount through OnTransferComplete, which also pops the icon and raises
 * MoneyCounterUpdated. Start and collected offline earnings instead copy the saved balance,
 * without pop or event. Game states only decide whether the content is visible.
 */
#include "game/screens/Money.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/economy/UpgradePurchaseTransaction.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/helpers/NumberFormat.h"
#include "game/helpers/PublishedInstance.h"
#include "game/helpers/Tween.h"
#include "game/screens/MoneyTransfer.h"
#include "game/screens/OfflineEarnings.h"
#include "game/screens/Store.h"

namespace Main::UIModule {
namespace {
constexpr float PopDuration = 0.1f;
constexpr float PopGrowth = 0.15f;
}  // namespace

Money::Money() {
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &Money::OnStateUpdated);
  ListenWhileEnabled(MoneyTransfer::TransferComplete, &Money::OnTransferComplete);
  ListenWhileEnabled(Store::CoinsSpentViaStore, &Money::OnCoinsSpentViaStore);
  ListenWhileEnabled(CoreModule::Upgrades::UpgradeGranted, &Money::OnUpgradeGranted);
  ListenWhileEnabled(CoreModule::OfflineEarnings::OfflineEarningsCollected, &Money::OnOfflineEarningsCollected);
}

void Money::Awake() {
  // Replaces any text assigned beforehand, even with null when no child text is found; WriteText
  // allows for that.
  textMesh = GetComponentInChildren<engine::Text>(true);
  Instance = this;
}

void Money::Start() {
  moneyCountDisplayed = CoreModule::PlayerInfo::Money();
  WriteText();
}

void Money::OnDestroy() { ReleaseInstance(this, Instance); }

engine::Vector3 Money::IconPosition() const {
  // Falls back to the counter's own position when no icon is assigned.
  return iconTransform ? iconTransform->transform().position() : transform().position();
}

void Money::Hide() {
  if (content) content->SetActive(false);
}

void Money::OnStateUpdated(CoreModule::GameState state) {
  bool shown = state == CoreModule::GameState::PreGame || state == CoreModule::GameState::Win;
  if (content) content->SetActive(shown);
}

void Money::OnTransferComplete(int32_t value) {
  // The amount is signed, so a negative value lowers the count. Text and count are updated before
  // the event, so listeners read the new number.
  moneyCountDisplayed += value;
  WriteText();
  StopAllCoroutines();
  StartCoroutine(IconPop());
  MoneyCounterUpdated.Invoke();
}

void Money::OnUpgradeGranted(CoreModule::UpgradePurchaseTransaction transaction) {
  // The cost is negated to count as spending: a cost of 250 takes 250 off the count shown.
  OnTransferComplete(-transaction.CoinsCost);
}

void Money::OnOfflineEarningsCollected() {
  moneyCountDisplayed = CoreModule::PlayerInfo::Money();
  WriteText();
}

std::string Money::FormatCount(int32_t count) {
  // The comparison is strict: 1000 stays "1000", while 1250 becomes "1.25K".
  if (count > 1000) return FormatFloat(static_cast<float>(count) / 1000.0f, "#.00") + "K";
  return std::to_string(count);
}

void Money::WriteText() {
  if (textMesh) textMesh->SetText(FormatCount(moneyCountDisplayed));
}

engine::Routine Money::IconPop() {
  if (!iconTransform) co_return;
  engine::Transform& icon = iconTransform->transform();
  co_await Tween(PopDuration, [&icon](float p) {
    // Half a sine wave: scale 1 at both ends and 1.15 in the middle. It is set outright rather
    // than multiplied, so a pop that cuts off an earlier one does not build on its size.
    icon.SetLocalScale(engine::Vector3::one * (1.0f + PopGrowth * std::sin(engine::Mathf::PI * p)));
  });
  icon.SetLocalScale(engine::Vector3::one);
}

}  // namespace Main::UIModule
