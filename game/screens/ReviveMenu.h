#pragma once
// The lose screen: once per level it offers to revive the runner for a "Revive" video within a 5 s
// countdown that starts only once a video is ready; passing, or a loss with no revive left, loads the
// level again (a lost VIP level gives way to the standard level). One per level scene.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class ReviveMenu : public ClickableElement {
 public:
  static constexpr float ShowDelay = 0.6f;
  static constexpr float BackgroundFadeDuration = 0.3f;
  static constexpr float PassButtonDelay = 2.2f;
  static constexpr float PassButtonFadeDuration = 0.2f;
  static constexpr float ReadyPollInterval = 0.2f;
  static constexpr float CountdownDuration = 5.0f;
  static constexpr float DimmedAlpha = 0.5f;
  static constexpr const char* Placement = "Revive";
  static constexpr const char* GameOverTitle = "GAME OVER";

  /// The revive video completed; raised just before the revive.
  static inline engine::Event<> ReviveClaimed;
  /// The player left the lose screen without having revived in this level.
  static inline engine::Event<> ReviveSkipped;
  /// A standard level is about to be loaded again.
  static inline engine::Event<> Retry;

  // Scene settings.
  engine::GameObject* content = nullptr;
  engine::Transform* heartTransform = nullptr;
  engine::Image* fillImage = nullptr;
  engine::GameObject* reviveContent = nullptr;
  engine::GameObject* reviveButton = nullptr;
  engine::GameObject* passButton = nullptr;
  engine::CanvasGroup* passButtonCanvasGroup = nullptr;
  engine::CanvasGroup* backgroundCanvasGroup = nullptr;
  engine::Text* reviveTextMeshOutline = nullptr;
  engine::Text* reviveTextMesh = nullptr;
  engine::GameObject* getAllYourGlacettes = nullptr;
  engine::CanvasGroup* reviveContentCanvasGroup = nullptr;
  engine::CanvasGroup* reviveButtonCanvasGroup = nullptr;
  /// Makes the objects above, under the menu's own object, the first time a loss shows the menu.
  std::function<void(ReviveMenu&)> buildContent;

  /// Starts the revive video; bound to the revive button.
  void Revive();
  /// Leaves the lose screen and loads the level again, once; bound to the pass button.
  void Pass();

  bool ReviveExpired() const { return reviveExpired; }
  bool ProcessingRewardedAdsCallbacks() const { return processingRewardedAdsCallbacks; }
  /// The level is lost for good: the runner is down and no revive can follow (passed, ran out, or
  /// this level's revive is used).
  bool LossIsFinal() const;

  ReviveMenu();

 private:
  void OnGameStateUpdated(CoreModule::GameState state);
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  void EnsureContent();
  void ShowGameOver();
  engine::Routine LoseRoutine();
  engine::Routine PassButtonRoutine();
  engine::Routine HeartPulse();

  bool reviveExpired = false;
  bool rewardedAdHidden = false;
  bool rewardedAdCompleted = false;
  bool processingRewardedAdsCallbacks = false;
  bool passed_ = false;
};

}  // namespace Main::UIModule
