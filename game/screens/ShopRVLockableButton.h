#pragma once
// The store's random unlock for a rewarded video: "FREE" the first time, then the video icon whenever
// the six-minute timer is ready and its countdown while it is not.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/screens/LockableButton.h"

namespace Main::UIModule {

class ShopRVLockableButton : public LockableButton {
 public:
  static constexpr const char* DefaultErrorMessage = "VIDEO NOT READY";
  static constexpr const char* TimerLockedMessage = "NOT READY YET";
  static constexpr const char* FreeText = "FREE";

  // Scene settings.
  engine::Color outlineColor = engine::Color::white;
  engine::Color outlineColorDisabled = engine::Color::gray;
  engine::Text* timerTextMeshOutline = nullptr;
  engine::Text* timerTextMesh = nullptr;
  engine::GameObject* rvIcon = nullptr;
  engine::GameObject* notificationIconObject = nullptr;

  bool IsRewardReady() const { return isRewardReady; }

  /// "mm:ss", and "59:59" from an hour on.
  static std::string GetFormattedSeconds(int32_t seconds);

  ShopRVLockableButton();
  void Select() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void OnItemsModified();
  void OnRewardReady();
  void OnRewardClaimed();
  void SetTimerText(const std::string& text);

  int32_t randomItemsPurchasedWithRVCount = 0;
  bool isRewardReady = false;
};

}  // namespace Main::UIModule
