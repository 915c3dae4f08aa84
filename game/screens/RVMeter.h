#pragma once
// The end-of-level coin multiplier meter: an arrow swings over segments of multipliers until the player
// stops it for a "MultiplyCoins" video or takes the plain amount. It only records the choice; the
// end-of-level sequence polls State() and MultiplierValue() and pays out.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Main::UIModule {

enum class RVMeterState : int32_t { Idle = 0, Moving = 1, Selected = 2, Passed = 3 };

class RVMeter : public ClickableElement {
 public:
  static constexpr float PassButtonDelay = 2.5f;
  static constexpr float PassButtonFadeDuration = 0.2f;
  static constexpr float ReadyPollInterval = 0.2f;
  static constexpr float DimmedAlpha = 0.4f;
  static constexpr float ArrowSwing = 30.0f;
  static constexpr float FlashDuration = 0.15f;
  static constexpr const char* PassPrefix = "GET ";

  // Scene settings.
  engine::GameObject* content = nullptr;
  engine::Transform* arrowRotator = nullptr;
  engine::Text* baseValueTextMeshOutline = nullptr;
  engine::Text* baseValueTextMesh = nullptr;
  engine::Text* multipliedValueTextMeshOutline = nullptr;
  engine::Text* multipliedValueTextMesh = nullptr;
  engine::Text* passTextMesh = nullptr;
  engine::Image* baseValueCoinImage = nullptr;
  engine::Image* multipliedValueCoinImage = nullptr;
  engine::Image* passCoinImage = nullptr;
  std::vector<int32_t> multipliers;
  std::vector<engine::Image*> multiplierImages;
  std::vector<engine::Color> multiplierColors;
  float speed = 0.5f;
  engine::GameObject* passObject = nullptr;
  engine::CanvasGroup* passButtonCanvasGroup = nullptr;
  engine::CanvasGroup* multiplierButtonCanvasGroup = nullptr;
  /// Makes the objects above, under the meter's own object, the first time the meter is shown.
  std::function<void(RVMeter&)> buildContent;

  RVMeterState State() const { return state_; }
  /// The multiplier the arrow was stopped on; 1 until then.
  int32_t MultiplierValue() const { return multiplierValue_; }
  /// The arrow's position, 0 to 1 (0.5 upright).
  float P() const { return p; }

  /// Shows the meter and starts the arrow and the pass button's delay.
  void Show();
  void Hide();
  /// Stops the arrow on its segment; nothing while no video is ready; bound to the multiplier button.
  void SelectMultiplier();
  /// Takes the plain amount; bound to the pass button.
  void Pass();

  /// The arrow's triangle wave over the time since it started: 0.5 at first, falling first.
  static float ArrowPosition(float speed, float elapsed);
  /// The segment under the arrow at p of n segments: p = 1 is the first, p = 0 the last.
  static int SegmentIndex(float p, int n);

  RVMeter();
  void Update() override;

 private:
  void OnRewardedAdHidden();
  void EnsureContent();
  void MoveArrow();
  void DimMultiplierButton();
  engine::Routine PassDelayRoutine();
  engine::Routine FlashRoutine(engine::Image* image);

  float moveTimeStamp = 0.0f;
  float p = 0.0f;
  bool awaitingIsReady = false;
  float checkIsReadyTimeStamp = 0.0f;
  RVMeterState state_ = RVMeterState::Idle;
  int32_t multiplierValue_ = 1;
  int segment_ = 0;
};

}  // namespace Main::UIModule
