/*
 * Moves, scales, fades and turns elements by evaluating a sine or a steady turn from the game
 * clock in each Update. Most results are absolute, computed from a base value and the time, so
 * frame rate adds no drift and changes made elsewhere to the same property are overwritten.
 * RotateTransform is the exception and adds to the current rotation.
 */
#include "game/screens/FrameAnimators.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Main {

namespace {

using engine::Mathf::PI;

/// One full swing per 1 / speed seconds, unclamped: below rest as far as above it.
float Wave(float speed, float seconds) { return std::sin(2.0f * PI * speed * seconds); }

/// A turn in the screen's plane, which the interface and the camera-facing rays share.
engine::Quaternion ScreenTurn(float degrees) {
  return engine::Quaternion::AngleAxis(degrees, engine::Vector3::forward);
}

}  // namespace

namespace UIModule {

void AnchoredSineWave::Awake() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
  // The base is taken once, on waking, so enabling again in mid-swing does not shift the centre.
  if (rectTransform) basePosition = rectTransform->anchoredPosition();
}

void AnchoredSineWave::OnEnable() { birthTimeStamp = engine::Time::time(); }

void AnchoredSineWave::Update() {
  if (!rectTransform) return;
  rectTransform->SetAnchoredPosition(basePosition + offset * Wave(speed, engine::Time::time() - birthTimeStamp));
}

void SineWaveScaleAnimator::OnEnable() { birthTimeStamp = engine::Time::time(); }

void SineWaveScaleAnimator::Update() {
  // Half the range swings about the middle: limits 1.0 and 1.2 give 1.1 plus or minus 0.1.
  const engine::Vector3 mid = (minScale + maxScale) * 0.5f;
  transform().SetLocalScale(mid + (maxScale - mid) * Wave(speed, engine::Time::time() - birthTimeStamp));
}

void SineWaveAlphaAnimator::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void SineWaveAlphaAnimator::Update() {
  // Adding 1 and halving maps the sine from -1..1 to an alpha of 0..1. There is no 2π factor here,
  // so a full fade takes 2π / speed seconds.
  if (canvasGroup) canvasGroup->SetAlpha((std::sin(engine::Time::time() * speed) + 1.0f) * 0.5f);
}

void Starburst::Update() { transform().SetLocalRotation(ScreenTurn(-360.0f * rotationSpeed * engine::Time::time())); }

void Swing::Update() { transform().SetLocalRotation(ScreenTurn(amplitude * Wave(speed, engine::Time::time()))); }

void RotateTransform::OnEnable() {
  if (randomOffset) transform().Rotate(direction, engine::Random::Range(0.0f, 360.0f));
}

// Turning by the frame's share keeps the random start angle, which an absolute angle would erase.
void RotateTransform::Update() { transform().Rotate(direction, -360.0f * speed * engine::Time::deltaTime()); }

}  // namespace UIModule

namespace CoreModule {

void ArrowAnimator::Awake() { basePosition = transform().localPosition(); }

void ArrowAnimator::Update() {
  transform().SetLocalPosition(basePosition + offset * Wave(speed, engine::Time::time()));
}

}  // namespace CoreModule

}  // namespace Main
