#include "game/screens/ProgressionReward.h"

#include "engine/scene/GameObject.h"

namespace Main::UIModule {

ProgressionReward::ProgressionReward() = default;

void ProgressionReward::Show() { state_ = ProgressionRewardState::Complete; }

void ProgressionReward::Hide() {
  if (content) content->SetActive(false);
}

void ProgressionReward::Select() {}

void ProgressionReward::Pass() {}

}  // namespace Main::UIModule
