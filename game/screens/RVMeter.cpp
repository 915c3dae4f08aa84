/*
 * Swings an arrow over multiplier segments and shows what the run's money would become under the
 * current one. Show sets the clock and the Moving state, and while that state lasts Update calls
 * MoveArrow, which derives position from elapsed time, then the segment, then the label.
 * SelectMultiplier and Pass leave Moving, which freezes the last segment and makes the first
 * accepted press decide. MoveArrow also polls for a video, but only after DimMultiplierButton has
 * asked for it.
 */
#include "game/screens/RVMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/helpers/Tween.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;

namespace {
constexpr float CoinGap = 0.12f;

int32_t RunMoney() {
  return CoreModule::MoneyTracker::Instance ? CoreModule::MoneyTracker::Instance->MoneyEarned() : 0;
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}

// Centres the amount and its coin together: the label measures its own text (or the outline label's,
// which then carries the main label along as it would in the scene) and the coin follows it.
void WriteAmount(int32_t value, engine::Image* coin, engine::Text* label, engine::Text* outline,
                 const char* prefix = "") {
  if (!label) return;
  const std::string text = prefix + std::to_string(value);
  label->SetText(text);
  engine::Text* measured = label;
  if (outline) {
    outline->SetText(text);
    measured = outline;
  }
  // The new text has to be laid out before its width is read.
  measured->ForceMeshUpdate();
  const float w = measured->textBounds().width;
  const float c = coin ? coin->rectTransform().rect().width : 0.0f;
  // With text 100 wide and a coin of 50, the gap is 6 and half is 78: the text centre goes to -28
  // and the coin centre to 53, so with centred pivots the pair spans -78 to 78.
  const float half = (w + CoinGap * c + c) / 2.0f;
  measured->rectTransform().SetAnchoredPosition({w / 2.0f - half, 0.0f});
  if (coin) coin->rectTransform().SetAnchoredPosition({half - c / 2.0f, 0.0f});
}
}  // namespace

RVMeter::RVMeter() { ListenWhileEnabled(AdsHandler::RewardedAdHidden, &RVMeter::OnRewardedAdHidden); }

float RVMeter::ArrowPosition(float speed, float elapsed) {
  // The offset 1.5 starts the wave at 0.5 on its way down. At speed 0.5, 1 s gives a = 2 and
  // position 0, 3 s gives a = 3 and position 1, and a full swing takes 4 s. The limits on f below
  // absorb rounding.
  const float a = 1.5f + speed * elapsed;
  const float f = a - 2.0f * std::floor(a / 2.0f);
  if (f < 0.0f) return 0.0f;
  return 1.0f - std::fabs(std::min(f, 2.0f) - 1.0f);
}

int RVMeter::SegmentIndex(float p, int n) {
  if (n <= 0) return 0;
  // With n = 5, p = 0.5 gives 2.5 and so segment 2; p = 0 gives 5, which the clamp brings back to
  // the last index, 4.
  return std::clamp(static_cast<int>(std::floor((1.0f - p) * static_cast<float>(n))), 0, n - 1);
}

void RVMeter::EnsureContent() {
  if (!content && buildContent) buildContent(*this);
}

void RVMeter::Show() {
  EnsureContent();
  if (content) content->SetActive(true);
  state_ = RVMeterState::Moving;
  moveTimeStamp = engine::Time::time();
  WriteAmount(RunMoney(), baseValueCoinImage, baseValueTextMesh, baseValueTextMeshOutline);
  if (!AdsHandler::RewardedAdReady()) DimMultiplierButton();
  StartCoroutine(PassDelayRoutine());
  // Moves once right away, so arrow, segment and amount agree before the first Update.
  MoveArrow();
}

void RVMeter::Hide() {
  if (content) content->SetActive(false);
}

void RVMeter::DimMultiplierButton() {
  SetAlpha(multiplierButtonCanvasGroup, DimmedAlpha);
  awaitingIsReady = true;
  checkIsReadyTimeStamp = engine::Time::time();
}

void RVMeter::Update() {
  if (state_ == RVMeterState::Moving) MoveArrow();
}

void RVMeter::MoveArrow() {
  const float now = engine::Time::time();
  if (awaitingIsReady && now >= checkIsReadyTimeStamp + ReadyPollInterval) {
    checkIsReadyTimeStamp = now;
    if (AdsHandler::RewardedAdReady()) {
      awaitingIsReady = false;
      SetAlpha(multiplierButtonCanvasGroup, 1.0f);
    }
  }
  p = ArrowPosition(speed, now - moveTimeStamp);
  // p = 0.5 gives -30 + 60 * 0.5 = 0 degrees; the ends 0 and 1 give -30 and 30.
  if (arrowRotator)
    arrowRotator->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -ArrowSwing + 2.0f * ArrowSwing * p));
  const int n = static_cast<int>(multipliers.size());
  segment_ = SegmentIndex(p, n);
  // With no multipliers segment_ is 0 but indexes nothing, so no amount can be written.
  if (n == 0) return;
  if (multipliedValueTextMesh && segment_ < static_cast<int>(multiplierColors.size()))
    multipliedValueTextMesh->SetColor(multiplierColors[segment_]);
  WriteAmount(RunMoney() * multipliers[segment_], multipliedValueCoinImage, multipliedValueTextMesh,
              multipliedValueTextMeshOutline);
}

void RVMeter::SelectMultiplier() {
  if (state_ != RVMeterState::Moving || !AdsHandler::RewardedAdReady()) return;
  state_ = RVMeterState::Selected;
  // segment_ is the one MoveArrow last drew, so the choice matches the amount on display; an empty
  // list leaves the multiplier unchanged.
  if (segment_ < static_cast<int>(multipliers.size())) multiplierValue_ = multipliers[segment_];
  if (segment_ < static_cast<int>(multiplierImages.size()) && multiplierImages[segment_])
    StartCoroutine(FlashRoutine(multiplierImages[segment_]));
  SendInteractionFeedback();
}

void RVMeter::Pass() {
  if (state_ != RVMeterState::Moving) return;
  // Leaving Moving keeps Update from overwriting the plain amount written below.
  state_ = RVMeterState::Passed;
  WriteAmount(RunMoney(), multipliedValueCoinImage, multipliedValueTextMesh, multipliedValueTextMeshOutline);
  if (multipliedValueTextMesh && baseValueTextMesh) multipliedValueTextMesh->SetColor(baseValueTextMesh->color());
  SendInteractionFeedback();
}

void RVMeter::OnRewardedAdHidden() {
  // Another panel's video closed while the arrow swings: the next one may not be loaded yet.
  if (state_ == RVMeterState::Moving) DimMultiplierButton();
}

engine::Routine RVMeter::PassDelayRoutine() {
  co_await engine::WaitForSeconds(PassButtonDelay);
  if (passObject) passObject->SetActive(true);
  WriteAmount(RunMoney(), passCoinImage, passTextMesh, nullptr, PassPrefix);
  engine::Routine fade = Tween(PassButtonFadeDuration, [this](float t) { SetAlpha(passButtonCanvasGroup, t); });
  co_await std::move(fade);
}

engine::Routine RVMeter::FlashRoutine(engine::Image* image) {
  const engine::Color base = image->color();
  // The sine runs from -1 to 1, so the unclamped blend swings evenly around from: at 1 it reaches
  // to, 50% towards white, and at -1 it falls back to base, as 25% - 25% = 0.
  const engine::Color from = engine::Color::LerpUnclamped(base, engine::Color::white, 0.25f);
  const engine::Color to = engine::Color::LerpUnclamped(base, engine::Color::white, 0.5f);
  for (;;) {
    // A fresh start time makes elapsed begin at 0, so each round of the endless loop waits at
    // least one frame.
    const float start = engine::Time::time();
    for (float elapsed; (elapsed = engine::Time::time() - start) < FlashDuration; co_await engine::NextFrame())
      image->SetColor(
          engine::Color::LerpUnclamped(from, to, std::sin(2.0f * std::numbers::pi_v<float> * elapsed / FlashDuration)));
    image->SetColor(from);
  }
}

}  // namespace Main::UIModule
