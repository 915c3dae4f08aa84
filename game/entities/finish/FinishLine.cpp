/*
 * Turns the runner's deliveries and final state into reactions of the steps and the giant. Each
 * cleared step triggers the step looked up for its index and, for certain later ones, the giant;
 * when the runner is Finished, the mouth closes and the steps not reached play their failure.
 * Missing parts are reported through ReportMissing and skipped, so the remaining parts still
 * react.
 */
#include "game/entities/finish/FinishLine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/player/Player.h"
#include "game/entities/finish/BigBoy.h"
#include "game/entities/finish/FinishLineSteps.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

namespace {
// The giant opens up for the seventh delivery and chews from the ninth on.
constexpr int32_t OpenMouthStep = 6;
constexpr int32_t LastStepWithoutChewing = 7;
}  // namespace

void FinishLine::Awake() {
  Instance = this;
  // Published under two pointers, so OnDestroy has to release both.
  Current = this;
}

FinishLine::FinishLine() {
  ListenWhileEnabled(Player::FinishLineStepCleared, &FinishLine::OnPlayerClearedStep);
  ListenWhileEnabled(Player::StateUpdated, &FinishLine::OnPlayerStateUpdated);
}

void FinishLine::Start() { path_ = CoreModule::Path(transform().position() + transform().right() * 3.0f); }

void FinishLine::OnDestroy() {
  ReleaseInstance(this, Instance);
  ReleaseInstance(this, Current);
}

engine::Transform* FinishLine::BigBoyTransform() const { return bigBoy ? &bigBoy->transform() : nullptr; }

void FinishLine::ReportMissing(bool& reported, const char* what) {
  if (reported) return;
  reported = true;
  engine::Log::Error(std::string("FinishLine: ") + what);
}

FinishLineStep* FinishLine::GetStep(int32_t stepID) {
  if (steps.empty()) {
    ReportMissing(reportedNoSteps_, "no steps; deliveries show nothing and land on the line itself");
    return nullptr;
  }
  // With 5 steps, id 9 gives index 4 and -1 gives 0; the empty check above keeps the clamp's upper
  // bound from being -1.
  const auto index = static_cast<size_t>(std::clamp<int32_t>(stepID, 0, static_cast<int32_t>(steps.size()) - 1));
  FinishLineStep* step = steps[index];
  if (!step) ReportMissing(reportedNoSteps_, "a step is missing; deliveries on it show nothing");
  return step;
}

engine::Transform* FinishLine::GetDeliveryTarget(int32_t stepID) {
  FinishLineStep* step = GetStep(stepID);
  if (!step) return &transform();
  return step->DeliveryTarget() ? step->DeliveryTarget() : &step->transform();
}

void FinishLine::OnPlayerClearedStep(int32_t stepID) {
  if (FinishLineStep* step = GetStep(stepID)) step->Trigger();
  // Steps 0 to 5 and step 7 end here; 6 goes on to open the mouth, and 8 and above to chew.
  if (stepID != OpenMouthStep && stepID <= LastStepWithoutChewing) return;
  if (!bigBoy) {
    ReportMissing(reportedNoBigBoy_, "no giant; he neither opens his mouth nor chews");
    return;
  }
  if (stepID == OpenMouthStep) bigBoy->OpenMouth();
  else bigBoy->Chew();
}

void FinishLine::OnPlayerStateUpdated(PlayerState state) {
  if (state != PlayerState::Finished) return;
  if (bigBoy) bigBoy->CloseMouth();
  else ReportMissing(reportedNoBigBoy_, "no giant; he neither opens his mouth nor chews");
  if (!Player::Instance) {
    ReportMissing(reportedNoPlayer_, "no runner to count the deliveries; no step plays its failure");
    return;
  }
  TriggerFailedFrom(Player::Instance->FinishLineStepsCleared());
}

void FinishLine::TriggerFailedFrom(int32_t stepsCleared) {
  // Not clamped to the last step as in GetStep: with 3 of 12 steps cleared, indices 3 to 11 fail,
  // and with 12 or more cleared none do.
  for (int32_t i = std::max<int32_t>(stepsCleared, 0); i < static_cast<int32_t>(steps.size()); ++i)
    if (FinishLineStep* step = steps[static_cast<size_t>(i)]) step->TriggerFailed();
}

}  // namespace Main::CoreModule
