/*
 * Shows the price of the next unlock with its coin and recolours both as the button locks or
 * unlocks. The price is refreshed on enabling and whenever the saved items change, since either
 * can leave an old cost on display. Lock touches only colours and the dot, RefreshPrice only text
 * and layout, so they can run in either order.
 */
#include "game/screens/CoinsLockableButton.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/helpers/NumberFormat.h"

namespace Main::UIModule {

CoinsLockableButton::CoinsLockableButton() {
  lockedErrorMessage = DefaultErrorMessage;
  ListenWhileEnabled(CoreModule::PlayerInfo::ItemsModified, &CoinsLockableButton::RefreshPrice);
}

std::string CoinsLockableButton::GetFormattedMoneyString(int32_t money) {
  if (money < 1000) return std::to_string(money);
  // The format follows the unrounded amount: 9999 is below 10000 and keeps its decimal, while
  // 15000 drops it.
  const float thousands = static_cast<float>(money) / 1000.0f;
  return FormatFloat(thousands, money < 10000 ? "#.0" : "#.") + "K";
}

void CoinsLockableButton::Lock(bool locked) {
  LockableButton::Lock(locked);
  const engine::Color& outline = locked ? outlineColorDisabled : outlineColor;
  if (coinOutlineImage) coinOutlineImage->SetColor(outline);
  if (costTextMeshOutline) costTextMeshOutline->SetColor(outline);
  SetShown(notificationIconObject, !locked);
}

void CoinsLockableButton::OnEnable() {
  LockableButton::OnEnable();
  RefreshPrice();
}

void CoinsLockableButton::RefreshPrice() {
  const std::string price = GetFormattedMoneyString(CoreModule::Game::ItemUnlockCost());
  if (costTextMesh) costTextMesh->SetText(price);
  if (!costTextMeshOutline) return;
  // The text has to be set before its width is measured, or the layout would use the previous
  // price.
  costTextMeshOutline->SetText(price);
  // The price and the coin sit side by side as one group centred on the button.
  const float width = costTextMeshOutline->GetRenderedValues().x;
  // With a width of 77 the group is 77 + 8 + 115 = 200 wide and half is 100: the price is centred
  // at -61.5 and the coin at 42.5.
  const float half = (width + PriceCoinGap + CoinWidth) * 0.5f;
  if (auto* rect = costTextMeshOutline->GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition(engine::Vector2(width * 0.5f - half, 0));
  if (coinRectTransform) coinRectTransform->SetAnchoredPosition(engine::Vector2(half - CoinWidth * 0.5f, 0));
}

}  // namespace Main::UIModule
