#pragma once
// Components that keep an element moving by recomputing its position, scale, alpha or rotation from
// the game clock every frame: bobbing arrows, pulses, spinning rays and swings.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace Main::UIModule {

/// Bobs a rectangle about the anchored position it woke at, offset × sin(2π × speed × t), with t
/// counted from the last enabling so each showing starts at rest.
class AnchoredSineWave : public engine::Behaviour {
 public:
  /// Its own rectangle unless set.
  engine::Ref<engine::RectTransform> rectTransform;
  float speed = 1.0f;
  engine::Vector2 offset;
  float birthTimeStamp = 0.0f;
  engine::Vector2 basePosition;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  explicit AnchoredSineWave(const engine::Vector2& offset) : offset(offset) {}
};

/// A screen arrow that points at something by bobbing towards it.
class ArrowAnimator final : public AnchoredSineWave {
 public:
  ArrowAnimator() : AnchoredSineWave({0.0f, -80.0f}) {}
};

class SineWavePositionAnimator final : public AnchoredSineWave {
 public:
  SineWavePositionAnimator() : AnchoredSineWave({0.0f, 0.0f}) {}
};

/// Swings its scale between minScale and maxScale, starting halfway and rising, from its enabling.
class SineWaveScaleAnimator final : public engine::Behaviour {
 public:
  float speed = 0.0f;
  engine::Vector3 minScale;
  engine::Vector3 maxScale;
  float birthTimeStamp = 0.0f;

  void OnEnable() override;
  void Update() override;
};

/// Fades a group in and out, (sin(clock × speed) + 1) / 2, speed in radians per second.
class SineWaveAlphaAnimator final : public engine::Behaviour {
 public:
  /// Its own group unless set.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float speed = 0.0f;

  void Awake() override;
  void Update() override;
};

/// Turns rays clockwise in the screen's plane, rotationSpeed turns per second of the clock.
class Starburst final : public engine::Behaviour {
 public:
  float rotationSpeed = 0.5f;

  void Update() override;
};

/// Rocks about the axis out of the screen by amplitude degrees, speed swings per second of the clock.
class Swing final : public engine::Behaviour {
 public:
  float speed = 0.3f;
  float amplitude = 8.0f;

  void Update() override;
};

/// Spins about direction in its own axes at speed turns per second; randomOffset starts each enabling
/// at a random angle so like objects do not turn in step.
class RotateTransform final : public engine::Behaviour {
 public:
  engine::Vector3 direction{0.0f, 1.0f, 0.0f};
  bool randomOffset = false;
  float speed = 0.0f;

  void OnEnable() override;
  void Update() override;
};

}  // namespace Main::UIModule

namespace Main::CoreModule {

/// A world arrow that bobs about the local position it woke at; its phase follows the clock, so every
/// arrow of a level moves in step.
class ArrowAnimator final : public engine::Behaviour {
 public:
  float speed = 1.0f;
  engine::Vector3 offset{0.0f, -0.5f, 0.0f};
  engine::Vector3 basePosition;

  void Awake() override;
  void Update() override;
};

}  // namespace Main::CoreModule
