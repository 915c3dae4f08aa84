#pragma once
// The pre-game panel of the three permanent upgrades (shield, offline earnings, treat value): buys the
// next level of one with coins or with a rewarded video, as the remote flow channel decides, and keeps
// every row's payment state in step with the balance. Not shown on the first level.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/content/economy/UpgradePurchaseTransaction.h"
#include "game/content/save/UpgradeType.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class GameObject;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class Upgrade;

class Upgrades : public ClickableElement {
 public:
  /// The run core's event, raised here once the new level is stored.
  static inline engine::Event<CoreModule::UpgradePurchaseTransaction>& UpgradeGranted =
      CoreModule::Upgrades::UpgradeGranted;

  /// The first level that offers upgrades.
  static constexpr int32_t FirstOfferedLevel = 2;

  engine::GameObject* content = nullptr;
  engine::Ref<Upgrade> shieldUpgrade;
  engine::Ref<Upgrade> offlineEarningsUpgrade;
  engine::Ref<Upgrade> glacetteValueUpgrade;
  engine::GameObject* adLoadRaycastBlocker = nullptr;

  CoreModule::UpgradeType PendingRVUpgrade() const { return pendingRVUpgrade; }
  bool AwaitingAdCallback() const { return awaitingAdCallback; }

  void PurchaseShieldUpgrade() { PurchaseUpgrade(CoreModule::UpgradeType::Shield); }
  void PurchaseOfflineEarningsUpgrade() { PurchaseUpgrade(CoreModule::UpgradeType::OfflineEarnings); }
  void PurchaseGlacetteValueUpgrade() { PurchaseUpgrade(CoreModule::UpgradeType::GlacetteValue); }
  /// Buys the next level of type for coins, or asks for its video; nothing when it cannot be paid.
  void PurchaseUpgrade(CoreModule::UpgradeType type);
  /// Writes every row from its stored level, the flow channel and the balance.
  void UpdateGUI();

  /// The row's effect text for that upgrade at that level: "+0.25s", "+5%", "+1%".
  static std::string ValueText(CoreModule::UpgradeType type, int32_t level);
  /// The video placement of that upgrade's steps: "Upgrade" and the type's name.
  static std::string Placement(CoreModule::UpgradeType type);

  Upgrades();
  void Awake() override;

 private:
  void OnGameStateUpdated(CoreModule::GameState state);
  void OnBalanceChanged() { UpdateGUI(); }
  void OnCoinsSpentViaStore(int32_t) { UpdateGUI(); }
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  void Grant(CoreModule::UpgradeType type, int32_t coinsCost, bool rvWatched);

  CoreModule::UpgradeType pendingRVUpgrade = CoreModule::UpgradeType::Shield;
  bool awaitingAdCallback = false;
  bool rewardedAdCompleted = false;
};

}  // namespace Main::UIModule
