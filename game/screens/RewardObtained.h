#pragma once
// The window that pops up over a full progression bar: it turns the new treat or hand on a showcase
// and unlocks it for a "ProgressionReward" video, once per save as a gift without one, or lets the
// player give it up, in which case it stays among the items ready to unlock in the store.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/content/save/ItemInfo.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Main::UIModule {

class ItemPreview;
class RVDrivenCanvasGroup;

enum class RewardObstainedState : int32_t {
  AwaitingInput = 0,
  ProcessingClaim = 1,
  Done = 2,
};

class RewardObtained : public engine::Behaviour {
 public:
  static constexpr float PopInDuration = 1.1f;
  static constexpr float PopInStartScale = 0.4f;
  static constexpr float PassButtonDelay = 1.75f;
  static constexpr float PassButtonFadeDuration = 0.2f;
  static constexpr const char* Placement = "ProgressionReward";
  static constexpr const char* GiftSource = "Gift";
  static constexpr const char* RVSource = "RV";
  static constexpr const char* HandTitle = "NEW HAND\nUNLOCKED!";
  static constexpr const char* GlacetteTitle = "NEW GLACETTE\nUNLOCKED!";

  /// The item was granted, as a "Gift" or for a video ("RV").
  static inline engine::Event<CoreModule::ItemInfo, std::string> RewardUnlocked;

  // Scene settings.
  engine::GameObject* content = nullptr;
  engine::Transform* windowTransform = nullptr;
  engine::GameObject* passButton = nullptr;
  engine::CanvasGroup* passButtonCanvasGroup = nullptr;
  engine::Text* rewardTextMeshOutline = nullptr;
  engine::Text* rewardTextMesh = nullptr;
  /// The turning model of the item.
  ItemPreview* showcase = nullptr;
  engine::GameObject* rvContentObject = nullptr;
  engine::GameObject* noRvContentObject = nullptr;
  RVDrivenCanvasGroup* rvDrivenCanvasGroup = nullptr;
  /// Makes the objects above, under the window's own object, the first time it shows.
  std::function<void(RewardObtained&)> buildContent;

  /// Offers the item; boosted when a booster video completed the bar (the first such item is a gift).
  void Show(const CoreModule::ItemInfo& reward, bool boosted);
  /// Grants a gift, or starts the claim video; bound to the claim button.
  void Claim();
  /// Gives the item up for now; bound to the give-up button.
  void LoseIt();
  void Hide();

  RewardObstainedState State() const { return state_; }
  CoreModule::ItemInfo Reward() const { return reward; }
  bool SkipRV() const { return skipRV; }

  RewardObtained();

 private:
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  void GrantItem() const;
  engine::Routine PopInRoutine();

  bool rewardedAdCompleted = false;
  bool processingAdsCallbacks = false;
  CoreModule::ItemInfo reward;
  bool skipRV = false;
  RewardObstainedState state_ = RewardObstainedState::AwaitingInput;
};

}  // namespace Main::UIModule
