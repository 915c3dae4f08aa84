/*
 * Drives transforms, anchored positions and alpha from tween progress p, which runs from 0 to 1.
 * The enabling-driven components stop their old routines before starting new ones, while
 * UIScaleAnimator starts a wobble when Animate is called. Beats, taps and the wobble share Press
 * and differ in duration, target scale and damping. Final values are set explicitly at p = 1 where
 * a curve might not land on them exactly.
 */
#include "game/screens/TimedAnimators.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/helpers/PublishedInstance.h"
#include "game/helpers/Tween.h"

namespace Main::UIModule {

namespace {

using engine::Vector3;
using engine::Mathf::PI;

constexpr float BeatsDuration = 0.6f;
constexpr float BeatsRest = 1.0f;

/// Two presses of the scale towards `towards` and as far past 1 the other way over `duration`, p from 0
/// to 1; `damping` shrinks the swing as p grows. Ends at exactly one.
engine::Routine Press(engine::Ref<engine::Transform> target, float duration, float towards, float (*damping)(float)) {
  // Named before it is awaited: GCC 12 mistreats temporaries with destructors (here the lambda's
  // reference) inside a co_await expression.
  engine::Routine press = Tween(duration, [target, towards, damping](float p) {
    // Checked at each step, since the reference can become empty while the tween is running.
    if (!target) return;
    // The sine makes two full turns. Towards 1.1 undamped, the scale is 1.1 at p = 0.125, 0.9 at
    // 0.375, 1.1 at 0.625 and 0.9 at 0.875. At p = 1 the swing is forced to 0, as the computed
    // sine would leave a tiny remainder.
    const float swing = p < 1.0f ? std::sin(4.0f * PI * p) * damping(p) : 0.0f;
    target->SetLocalScale(Vector3::one + (Vector3::one * towards - Vector3::one) * swing);
  });
  co_await std::move(press);
}

float Undamped(float) { return 1.0f; }
// Full swing at p = 0 and none at p = 1, so the second press is weaker than the first.
float FadingSwing(float p) { return 1.0f - Easings::SineEaseOut(p); }

engine::Routine BeatForever(engine::Transform* target, float multiplier) {
  for (;;) {
    co_await Press(target, BeatsDuration, multiplier, Undamped);
    co_await engine::WaitForSeconds(BeatsRest);
  }
}

/// Stops what an earlier enabling left running, so the animation starts over.
void Restart(engine::Behaviour& self, engine::Routine routine) {
  // Must come before the start, or it would stop the new routine too.
  self.StopAllCoroutines();
  self.StartCoroutine(std::move(routine));
}

}  // namespace

void AnimateIn::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  // The laid-out place is read once, before any slide moves the rectangle; reading it on enabling
  // could pick up a position halfway through a slide.
  if (rectTransform) to = rectTransform->anchoredPosition();
}

void AnimateIn::OnEnable() { Restart(*this, SlideIn()); }

engine::Routine AnimateIn::SlideIn() {
  co_await Tween(std::max(duration, MinimumDuration), [this](float p) {
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition(
        p < 1.0f ? engine::Vector2(from + (to - from) * Easings::Interpolate(p, easeType)) : to);
  });
}

void HeartbeatAnimator::OnEnable() { Restart(*this, BeatForever(&transform(), scaleMultiplier)); }

void NotificationAnimator::OnEnable() { Restart(*this, BeatForever(&transform(), ScaleMultiplier)); }

float TutorialHandAnimator::MoveDuration() const {
  // 200 units take 0.5 s; when both points coincide the minimum applies instead of a zero
  // duration.
  return std::max(engine::Vector2::Distance(from, to) / HandSpeed, AnimateIn::MinimumDuration);
}

void TutorialHandAnimator::Awake() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
}

void TutorialHandAnimator::OnEnable() { Restart(*this, Demonstrate()); }

engine::Routine TutorialHandAnimator::Demonstrate() {
  for (;;) {
    co_await Tween(MoveDuration(), [this](float p) {
      if (rectTransform) rectTransform->SetAnchoredPosition(engine::Vector2::Lerp(from, to, Easings::SineEaseInOut(p)));
    });
    // Ends the loop until the next enabling, because the lines below dereference the rectangle.
    if (!rectTransform) co_return;
    rectTransform->SetAnchoredPosition(to);
    co_await Press(&rectTransform->transform(), TapDuration, TapScale, Undamped);
    co_await engine::WaitForSeconds(RestDuration);
  }
}

void UIScaleAnimator::Animate() { StartCoroutine(Wobble()); }

void UIScaleAnimator::Awake() { Instance = this; }

void UIScaleAnimator::OnDestroy() { ReleaseInstance(this, Instance); }

engine::Routine UIScaleAnimator::Wobble() { co_await Press(&transform(), WobbleDuration, WobbleScale, FadingSwing); }

void VerticalFadeOutAnimator::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  canvasGroup = GetComponent<engine::CanvasGroup>();
  textMesh = GetComponent<engine::Text>();
}

// Three routines run side by side from the same moment: the pop ends at 1.0 s, the fade runs from
// 0.8 to 1.2 s and the rise ends at 1.2 s. Stopping the old ones first keeps an earlier Rise from
// disabling the text in the middle of the new run.
void VerticalFadeOutAnimator::OnEnable() {
  StopAllCoroutines();
  StartCoroutine(Pop());
  StartCoroutine(Rise());
  StartCoroutine(Fade());
}

engine::Routine VerticalFadeOutAnimator::Pop() {
  co_await Tween(PopDuration, [this](float p) {
    transform().SetLocalScale(p < 1.0f ? Vector3(Vector3::one * Easings::ElasticEaseOut(p)) : Vector3::one);
  });
}

engine::Routine VerticalFadeOutAnimator::Rise() {
  // A finished run leaves the text disabled, so it has to be enabled again here.
  if (textMesh) textMesh->SetEnabled(true);
  co_await Tween(RiseDuration, [this](float p) {
    if (rectTransform) rectTransform->SetAnchoredPosition({0.0f, RiseFrom + (RiseTo - RiseFrom) * p});
  });
  if (textMesh) textMesh->SetEnabled(false);
}

engine::Routine VerticalFadeOutAnimator::Fade() {
  // Undoes the zero alpha of an earlier fade before the delay, so the label is visible while it
  // rises.
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
  co_await engine::WaitForSeconds(FadeDelay);
  co_await Tween(FadeDuration, [this](float p) {
    if (canvasGroup) canvasGroup->SetAlpha(1.0f - p);
  });
}

}  // namespace Main::UIModule
