#include "game/screens/RVMeter.h"

#include "engine/scene/GameObject.h"

namespace Main::UIModule {

RVMeter::RVMeter() = default;

void RVMeter::Show() {
  if (content) content->SetActive(true);
  state_ = RVMeterState::Moving;
}

void RVMeter::Hide() {
  if (content) content->SetActive(false);
}

void RVMeter::SelectMultiplier() {}

void RVMeter::Pass() {
  if (state_ == RVMeterState::Moving) state_ = RVMeterState::Passed;
}

float RVMeter::ArrowPosition(float, float) { return 0.5f; }

int RVMeter::SegmentIndex(float, int) { return 0; }

void RVMeter::Update() {}
void RVMeter::OnRewardedAdHidden() {}
void RVMeter::EnsureContent() {}
void RVMeter::MoveArrow() {}
void RVMeter::DimMultiplierButton() {}
engine::Routine RVMeter::PassDelayRoutine() { co_return; }
engine::Routine RVMeter::FlashRoutine(engine::Image*) { co_return; }

}  // namespace Main::UIModule
