#pragma once
// The coins earned while the game was away: on a focus gain at least two minutes after the last focus
// change or quit, outside a run, a kept prompt offers them as they are or tripled for a video.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/screens/AdWatcher.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Main::CoreModule {

class OfflineEarnings : public UIModule::AdWatcher {
 public:
  static inline OfflineEarnings* Instance = nullptr;
  /// Raised once the coins are in the saved balance.
  static inline engine::Event<> OfflineEarningsCollected;

  static constexpr const char* Placement = "mul_offline_earnings";
  /// Less time away offers nothing.
  static constexpr double MinimumSecondsAway = 120.0;
  /// Time away that earns the whole base; more earns no more.
  static constexpr float FullEarningsSeconds = 7200.0f;
  static constexpr int32_t BaseEarnings = 5000;
  /// Canvas units between the amount and its coin, and the coin's width.
  static constexpr float CoinGap = 10.0f;
  static constexpr float CoinWidth = 145.0f;

  /// The prompt's visible part; the prompt is open while it is active.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Text> earningsOutlineTextMesh;
  engine::Ref<engine::Text> earningsTextMesh;
  engine::Ref<engine::Text> getBaseEarningsTextMesh;
  engine::Ref<engine::Text> getBaseEarningsOutlineTextMesh;
  engine::Ref<engine::Text> getMulEarningsTextMesh;
  engine::Ref<engine::RectTransform> coinTransform;
  /// The confirmation; it plays its animation each time its object is activated.
  engine::Ref<engine::Text> coinsEarnedTextMesh;
  /// The amount of the open prompt.
  int32_t offlineEarnings = 0;
  int32_t earningsMultiplier = 3;

  /// Coins for that many seconds away at that offline-earnings upgrade level, in 32-bit floats, halves
  /// to even; a negative time earns nothing.
  static int32_t EarningsFor(double secondsAway, int32_t upgradeLevel);

  bool IsShowing() const;
  /// The plain button's press: pays the amount as it is.
  void ClaimBaseEarnings();
  /// The video button's press: a completed video pays the amount times earningsMultiplier.
  void MultiplyEarnings();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationQuit() override;

 protected:
  void OnRewardedAdCompleted(bool rewardGranted) override;

 private:
  void ShowPrompt();
  void LayOutAmount();
  void Pay(int32_t amount);
  void OnLevelUnpacked();
};

}  // namespace Main::CoreModule
