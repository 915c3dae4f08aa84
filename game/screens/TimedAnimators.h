#pragma once
// Components that play a timed animation in a routine: slide-ins, beating badges, the tutorial hand,
// the stamp's wobble and the rising label. Enabling again restarts the animation from its beginning.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/helpers/Easings.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Main::UIModule {

/// Slides its rectangle from `from` into the place it was laid out at, along an unclamped curve, so
/// the default back curve overshoots briefly.
class AnimateIn final : public engine::Behaviour {
 public:
  /// Shortest slide, so a zero duration still lands on `to` through the curve's end.
  static constexpr float MinimumDuration = 0.02f;

  engine::Vector2 from;
  float duration = 0.1f;
  Easings::Function easeType = Easings::Function::BackEaseOut;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 to;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine SlideIn();
};

/// Two beats of scale up to scaleMultiplier and as far below 1 over 0.6 s, then 1 s of rest, forever.
class HeartbeatAnimator final : public engine::Behaviour {
 public:
  float scaleMultiplier = 1.1f;

  void OnEnable() override;
};

/// The heartbeat of notification badges, at a fixed, stronger 1.15.
class NotificationAnimator final : public engine::Behaviour {
 public:
  static constexpr float ScaleMultiplier = 1.15f;

  void OnEnable() override;
};

/// Moves a tutorial hand from `from` to `to` at 400 canvas units per second, taps twice, rests and
/// starts again from `from`, forever.
class TutorialHandAnimator final : public engine::Behaviour {
 public:
  static constexpr float HandSpeed = 400.0f;
  static constexpr float TapDuration = 0.5f;
  static constexpr float TapScale = 0.8f;
  static constexpr float RestDuration = 0.8f;

  /// The hand; its own rectangle unless set.
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 from;
  engine::Vector2 to;

  /// How long one move from `from` to `to` takes.
  float MoveDuration() const;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Demonstrate();
};

/// The scene's damped wobble, which the level-cleared stamp plays when it lands.
class UIScaleAnimator final : public engine::Behaviour {
 public:
  static constexpr float WobbleDuration = 0.6f;
  static constexpr float WobbleScale = 0.85f;

  static inline UIScaleAnimator* Instance = nullptr;

  /// Plays one wobble on its own transform; one already playing goes on beside it.
  void Animate();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Wobble();
};

/// A label that pops up, rises from y = -250 to -25 and fades out, all over 1.2 s from its enabling,
/// and is invisible at the end.
class VerticalFadeOutAnimator final : public engine::Behaviour {
 public:
  static constexpr float PopDuration = 1.0f;
  static constexpr float RiseDuration = 1.2f;
  static constexpr float FadeDelay = 0.8f;
  static constexpr float FadeDuration = 0.4f;
  static constexpr float RiseFrom = -250.0f;
  static constexpr float RiseTo = -25.0f;

  /// Its own components, taken when it wakes.
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> textMesh;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Pop();
  engine::Routine Rise();
  engine::Routine Fade();
};

}  // namespace Main::UIModule
