/*
 * Turns an upgrade state into what the row displays. Setup picks one content group and a face,
 * SetFace keeps sprite, shine and button in step, and LayOutPrice places the cost beside its coin.
 * The row neither spends nor grants anything; it reads the balance just to choose between the coin
 * face and the grey one.
 */
#include "game/screens/Upgrade.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/helpers/NumberFormat.h"
#include "game/screens/ImageShineAnimator.h"

namespace Main::UIModule {

using CoreModule::UpgradeState;
using CoreModule::UpgradesUtils;

void Upgrade::Setup(UpgradeState state, int32_t level, const std::string& value) {
  if (valueTextMesh) valueTextMesh->SetText(value);
  // All three groups are hidden first, so a row set up again in another state shows no leftovers.
  SetShown(coinsSpecificContent, false);
  SetShown(rvSpecificContent, false);
  SetShown(maxedSpecificContent, false);
  switch (state) {
    case UpgradeState::Maxed:
      SetShown(maxedSpecificContent, true);
      SetFace(maxSprite, false);
      break;
    case UpgradeState::UnlockForRV:
      SetShown(rvSpecificContent, true);
      SetFace(rvSprite, true);
      break;
    case UpgradeState::UnlockForCoins: {
      SetShown(coinsSpecificContent, true);
      const int32_t price = UpgradesUtils::GetUpgradeCost(level);
      // Decided at the time of the call: after the balance changes, Setup has to run again to
      // update the face.
      const bool affordable = CoreModule::PlayerInfo::Money() >= price;
      SetFace(affordable ? coinsSprite : greySprite, affordable);
      LayOutPrice(price);
      break;
    }
  }
}

// 0 gives "FREE", 1000 stays "1000" and 1500 becomes "1.5K".
std::string Upgrade::GetFormattedCost(int32_t cost) {
  if (cost == 0) return "FREE";
  if (cost <= 1000) return std::to_string(cost);
  return FormatFloat(static_cast<float>(cost) / 1000.0f, "#.0") + "K";
}

void Upgrade::SetFace(const std::shared_ptr<engine::Sprite>& face, bool pressable) {
  if (buttonImage) buttonImage->SetSprite(face);
  if (shineAnimator) {
    if (pressable) shineAnimator->StartShine();
    else shineAnimator->StopShine();
  }
  if (button) button->SetEnabled(pressable);
}

void Upgrade::LayOutPrice(int32_t price) {
  if (!upgradeCostTextMesh) return;
  upgradeCostTextMesh->SetText(GetFormattedCost(price));
  SetShown(coinRectTransform.get(), price > 0);
  // With no coin beside it, the text alone is centred.
  if (price <= 0 || !coinRectTransform) {
    upgradeCostTextMesh->rectTransform().SetAnchoredPosition(engine::Vector2(0.0f, 0.0f));
    return;
  }
  // Price and coin read as one group centred on the button, however wide the number is.
  const float w = upgradeCostTextMesh->preferredWidth();
  // Half the group's width. For w = 100, a is 86.5: the price is centred at -36.5 and the coin at
  // 51.5, so they span -86.5 to 13.5 and 16.5 to 86.5, with the gap of 3 between them.
  const float a = (w + PriceCoinGap + CoinWidth) * 0.5f;
  upgradeCostTextMesh->rectTransform().SetAnchoredPosition(engine::Vector2(w * 0.5f - a, 0.0f));
  coinRectTransform->SetAnchoredPosition(engine::Vector2(a - CoinWidth * 0.5f, 0.0f));
}

}  // namespace Main::UIModule
