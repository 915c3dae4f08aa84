#pragma once
// The pre-game button that buys the magnet for the coming run with a rewarded video: dimmed and polling
// the facade until a video is ready, deaf to presses while its own video is under way, and gone once
// the magnet is stored, on levels that do not offer it, or when the run starts.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class PowerUpRVButton : public engine::Behaviour {
 public:
  static inline PowerUpRVButton* Instance = nullptr;
  static inline engine::Event<> MagnetGranted;

  static constexpr const char* Placement = "MagnetPowerUp";
  static constexpr const char* CollectEffectPath = "Prefabs/Core/VFX/power-up-collect";
  static constexpr float DimmedAlpha = 0.4f;
  static constexpr float PollInterval = 0.5f;
  /// The first level that offers the magnet.
  static constexpr int FirstOfferedLevel = 4;

  /// The button's own group unless set.
  engine::Ref<engine::CanvasGroup> canvasGroup;

  bool IsReady() const { return isReady; }
  bool ProcessingAdsCallbacks() const { return processingAdsCallbacks; }

  /// The button's press: asks for the video when one is ready and none of its own is under way.
  void OnClick();

  PowerUpRVButton();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGameStateUpdated(CoreModule::GameState state);
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  void SetAlpha(float alpha);

  bool isReady = false;
  float lastAdsHandlerPollTimeStamp = 0.0f;
  bool rewardedAdCompleted = false;
  bool processingAdsCallbacks = false;
};

}  // namespace Main::UIModule
