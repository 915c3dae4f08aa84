#pragma once
// The store's random unlock for coins: the next price beside a coin, both greyed while the balance
// falls short, and a dot while the purchase is possible.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/screens/LockableButton.h"

namespace engine {
class RectTransform;
}

namespace Main::UIModule {

class CoinsLockableButton : public LockableButton {
 public:
  static constexpr const char* DefaultErrorMessage = "NOT ENOUGH COINS";
  /// Room between the price and the coin, and the coin's width.
  static constexpr float PriceCoinGap = 8.0f;
  static constexpr float CoinWidth = 115.0f;

  // Scene settings.
  engine::Color outlineColor = engine::Color::white;
  engine::Color outlineColorDisabled = engine::Color::gray;
  engine::Text* costTextMesh = nullptr;
  engine::Text* costTextMeshOutline = nullptr;
  engine::Image* coinOutlineImage = nullptr;
  engine::RectTransform* coinRectTransform = nullptr;
  engine::GameObject* notificationIconObject = nullptr;

  /// "999", "1.2K", "10.0K" (9999), "15K".
  static std::string GetFormattedMoneyString(int32_t money);

  CoinsLockableButton();
  void Lock(bool locked) override;
  void OnEnable() override;

 private:
  void RefreshPrice();
};

}  // namespace Main::UIModule
