#pragma once
// The end screen's progression bar toward the next unlockable treat or hand: each won level adds a
// step, a booster video can keep up to 0.4 more (all of it when the swinging marker is stopped near the
// top), and a full bar offers the item through the reward window. The end-of-level sequence shows it
// while an item is unlockable and waits for Complete.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "game/content/save/ItemInfo.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Main::UIModule {

class RewardObtained;
class RVDrivenCanvasGroup;

enum class ProgressionRewardState : int32_t {
  Idle = 0,
  Processing = 1,
  AwaitingPlayerInput = 2,
  Complete = 3,
};

class ProgressionReward : public ClickableElement {
 public:
  static constexpr float FillDelay = 0.45f;
  static constexpr float FillDuration = 0.6f;
  static constexpr float BoosterDelay = 0.4f;
  static constexpr float SwingCycle = 1.8f;
  static constexpr float BoosterVideoDelay = 1.2f;
  static constexpr float PerfectPopDuration = 0.8f;
  static constexpr float PerfectFadeDuration = 0.2f;
  static constexpr float ClaimButtonSwing = 0.08f;
  static constexpr float ClaimLabelSwing = 0.3f;
  static constexpr const char* Placement = "BoostProgressionReward";

  /// A booster video completed and its progress was kept.
  static inline engine::Event<> BoosterGranted;
  /// The marker was stopped by the claim button; true when within the perfect margin of the top.
  static inline engine::Event<bool> BoosterClicked;
  /// The player passed on the booster.
  static inline engine::Event<> BoosterSkipped;

  // Scene settings.
  engine::GameObject* content = nullptr;
  engine::GameObject* claimButton = nullptr;
  engine::GameObject* passButton = nullptr;
  engine::Text* progressTextMesh = nullptr;
  engine::Text* claimButtonProgressTextMesh = nullptr;
  engine::Image* outlineImage = nullptr;
  engine::Image* backgroundImage = nullptr;
  engine::Image* extraProgressImage = nullptr;
  engine::Image* progressImage = nullptr;
  RewardObtained* rewardObtained = nullptr;
  engine::RectTransform* topLineRectTransform = nullptr;
  engine::RectTransform* bottomLineRectTransform = nullptr;
  engine::GameObject* rvIcon = nullptr;
  engine::Text* perfectTextMesh = nullptr;
  RVDrivenCanvasGroup* rvDrivenCanvasGroup = nullptr;
  /// Makes the objects above, under the panel's own object, the first time it shows.
  std::function<void(ProgressionReward&)> buildContent;

  /// Called by the end-of-level sequence: draws the level's step and, short of a full bar, the booster.
  void Show();
  /// Hides the panel and the reward window.
  void Hide();
  /// Stops the marker and plays the booster video; bound to the claim button.
  void Select();
  /// Keeps only the level's step; bound to the pass button.
  void Pass();

  ProgressionRewardState State() const { return state_; }
  CoreModule::ItemInfo Reward() const { return reward; }
  float RewardMinimumProgress() const { return rewardMinimumProgress; }
  float RewardMaximumProgress() const { return rewardMaximumProgress; }
  float RewardProgress() const { return rewardProgress; }

  /// floor(p * 100) within 0 to 100, then "%".
  static std::string PercentText(float progress);

  ProgressionReward();

 private:
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  void AssignPictures() const;
  void SetProgress(engine::Image* image, float progress) const;
  void PlaceLine(engine::RectTransform* line, float progress) const;
  void KeepMinimumProgress();
  void AddRewardToItemsReadyToUnlock() const;
  engine::Routine ProgressRoutine(float base, float step);
  engine::Routine BoosterRoutine();
  engine::Routine PerfectRoutine();
  engine::Routine OfferReward(bool boosted);

  CoreModule::ItemInfo reward;
  float rewardMinimumProgress = 0.0f;
  float rewardMaximumProgress = 0.0f;
  float rewardProgress = 0.0f;
  bool rewardedAdCompleted = false;
  bool rewardedAdHidden = false;
  bool processingAdsCallbacks = false;
  ProgressionRewardState state_ = ProgressionRewardState::Idle;
};

}  // namespace Main::UIModule
