#pragma once
// The end screen's progression panel (the item's picture filling up, the booster's lines, the claim
// and pass buttons) and the reward window over it (title, turning showcase, claim and give-up
// buttons). Both hang hidden under the screen's root and make their art the first time they show.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class ProgressionReward;
class RewardObtained;
}  // namespace Main::UIModule

namespace Main::Prefabs {

/// The progression panel and its reward window under root, which should cover the screen.
UIModule::ProgressionReward* CreateProgressionReward(engine::GameObject& root);
/// Builds the panel's pieces under its object, hidden, and points its fields at them.
void BuildProgressionRewardContent(UIModule::ProgressionReward& panel);
/// Builds the window's pieces under its object, hidden, and points its fields at them.
void BuildRewardObtainedContent(UIModule::RewardObtained& window);

}  // namespace Main::Prefabs
