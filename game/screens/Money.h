#pragma once
// The balance counter of the pre-game and win screens. It keeps a count of its own, moved only by the
// events of coins arriving or being spent, so it may lag behind the saved balance while coins fly.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Main::CoreModule {
enum class GameState : int32_t;
struct UpgradePurchaseTransaction;
}  // namespace Main::CoreModule

namespace Main::UIModule {

class Money : public engine::Behaviour {
 public:
  /// The scene's counter; null until one wakes and after it is destroyed.
  static inline Money* Instance = nullptr;
  /// After each animated change of the count shown.
  static inline engine::Event<> MoneyCounterUpdated;

  engine::GameObject* content = nullptr;
  engine::RectTransform* iconTransform = nullptr;
  engine::Text* textMesh = nullptr;

  int32_t MoneyCountDisplayed() const { return moneyCountDisplayed; }
  /// Where the coin flight lands its coins: the icon's world position.
  engine::Vector3 IconPosition() const;

  void Hide();
  /// Adds value to the count shown, pops the icon and announces the change.
  void OnTransferComplete(int32_t value);

  /// A count as the counter writes it: above 1000 in thousands with two decimals and "K".
  static std::string FormatCount(int32_t count);

  Money();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStateUpdated(CoreModule::GameState state);
  void OnCoinsSpentViaStore(int32_t value) { OnTransferComplete(value); }
  void OnUpgradeGranted(CoreModule::UpgradePurchaseTransaction transaction);
  void OnOfflineEarningsCollected();
  void WriteText();
  engine::Routine IconPop();

  int32_t moneyCountDisplayed = 0;
};

}  // namespace Main::UIModule
