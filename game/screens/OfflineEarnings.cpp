#include "game/screens/OfflineEarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/camera/CameraController.h"
#include "game/core/economy/UpgradesUtils.h"
#include "game/core/level/LevelMapper.h"
#include "game/helpers/PublishedInstance.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/LayoutAdapters.h"

namespace Main::CoreModule {

namespace {

// Halves to even, as the default rounding mode does; beyond the 32-bit range it saturates.
int32_t RoundSaturated(float value) {
  if (!(value > -2147483648.0f)) return value < 0.0f ? INT32_MIN : 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(std::nearbyint(value));
}

// A product that would not fit a coin count pays the most one can hold.
int32_t Times(int32_t amount, int32_t factor) {
  const int64_t product = static_cast<int64_t>(amount) * factor;
  return static_cast<int32_t>(std::clamp<int64_t>(product, INT32_MIN, INT32_MAX));
}

void SetLabel(engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Restarts whatever the object plays on enabling.
void Replay(engine::GameObject& go) {
  go.SetActive(false);
  go.SetActive(true);
}

}  // namespace

int32_t OfflineEarnings::EarningsFor(double secondsAway, int32_t upgradeLevel) {
  // A saved level past the last step counts as that step, so the base stays a small positive number.
  const int32_t level = std::clamp(upgradeLevel, 0, UpgradesUtils::MaxUpgradeLevel);
  const float base = static_cast<float>(BaseEarnings + 50 * UpgradesUtils::GetOfflineEarningsMultiplier(level));
  const float share = std::clamp(static_cast<float>(secondsAway) / FullEarningsSeconds, 0.0f, 1.0f);
  return RoundSaturated(base * share);
}

bool OfflineEarnings::IsShowing() const { return content && content->activeInHierarchy(); }

void OfflineEarnings::Awake() {
  if (!ClaimServiceInstance(this, Instance)) return;
  LevelMapper::LevelUnpacked.Add(this, &OfflineEarnings::OnLevelUnpacked);
}

void OfflineEarnings::OnDestroy() {
  LevelMapper::LevelUnpacked.Remove(this, &OfflineEarnings::OnLevelUnpacked);
  ReleaseInstance(this, Instance);
}

void OfflineEarnings::OnApplicationFocus(bool focus) {
  if (Instance != this) return;
  if (focus) {
    if (!UpgradesInfo::OfflineEarningsEnabled()) {
      UpgradesInfo::SetOfflineEarningsEnabled(true);
    } else if (!GameController::Instance || GameController::Instance->State() == GameState::PreGame) {
      const double secondsAway = (engine::DateTime::UtcNow() - UpgradesInfo::OfflineEarningsTimeStamp()).TotalSeconds();
      if (secondsAway >= MinimumSecondsAway) {
        const int32_t earned = EarningsFor(secondsAway, UpgradesInfo::OfflineEarnings());
        // An open offer never shrinks: a video under way when the focus came back pays on the larger.
        offlineEarnings = IsShowing() ? std::max(offlineEarnings, earned) : earned;
        ShowPrompt();
      }
    }
  }
  UpgradesInfo::SetOfflineEarningsTimeStamp(engine::DateTime::UtcNow());
}

void OfflineEarnings::OnApplicationQuit() {
  if (Instance == this) UpgradesInfo::SetOfflineEarningsTimeStamp(engine::DateTime::UtcNow());
}

void OfflineEarnings::ShowPrompt() {
  if (content) content->SetActive(true);
  const std::string amount = "$" + std::to_string(offlineEarnings);
  SetLabel(earningsTextMesh, amount);
  SetLabel(earningsOutlineTextMesh, amount);
  LayOutAmount();
  SetLabel(getBaseEarningsTextMesh, "GET " + amount);
  SetLabel(getBaseEarningsOutlineTextMesh, "GET " + amount);
  SetLabel(getMulEarningsTextMesh, "GET $" + std::to_string(Times(offlineEarnings, earningsMultiplier)));
}

// The amount and its coin as one group centred on the prompt, however many digits it has.
void OfflineEarnings::LayOutAmount() {
  if (!earningsTextMesh) return;
  earningsTextMesh->ForceMeshUpdate();
  const float width = earningsTextMesh->GetRenderedValues().x;
  const float half = (width + CoinGap + CoinWidth) * 0.5f;
  const engine::Vector2 amountAt(width * 0.5f - half, 0.0f);
  if (auto* rt = earningsTextMesh->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(amountAt);
  if (earningsOutlineTextMesh)
    if (auto* rt = earningsOutlineTextMesh->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(amountAt);
  if (coinTransform) coinTransform->SetAnchoredPosition({half - CoinWidth * 0.5f, 0.0f});
}

void OfflineEarnings::Pay(int32_t amount) {
  if (content) content->SetActive(false);
  PlayerInfo::SetMoney(static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(PlayerInfo::Money()) + amount, INT32_MIN, INT32_MAX)));
  if (coinsEarnedTextMesh) {
    coinsEarnedTextMesh->SetText("+$" + std::to_string(amount));
    Replay(coinsEarnedTextMesh->gameObject());
  }
  OfflineEarningsCollected.Invoke();
}

void OfflineEarnings::ClaimBaseEarnings() {
  Pay(offlineEarnings);
  UIModule::ClickableElement::OnClick.Invoke();
}

void OfflineEarnings::MultiplyEarnings() {
  UIModule::ClickableElement::OnClick.Invoke();
  ShowRewardedAd(Placement);
}

void OfflineEarnings::OnRewardedAdCompleted(bool rewardGranted) {
  // A video closed early leaves the prompt open with both buttons.
  if (rewardGranted) Pay(Times(offlineEarnings, earningsMultiplier));
}

void OfflineEarnings::OnLevelUnpacked() {
  if (!canvas || !CameraController::Instance) return;
  canvas->SetWorldCamera(CameraController::Instance->UICamera());
  canvas->SetPlaneDistance(UIModule::MapCameraToCanvas::PlaneDistance);
}

}  // namespace Main::CoreModule
