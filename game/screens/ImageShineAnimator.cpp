#include "game/screens/ImageShineAnimator.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/helpers/Easings.h"

namespace Main::UIModule {

namespace {

constexpr const char* ShineProgress = "_ShineProgress";

}  // namespace

void ImageShineAnimator::StartShine() {
  EnsureMaterial();
  isShining = true;
  shineTimeStamp = engine::Time::time();
}

void ImageShineAnimator::StopShine() {
  isShining = false;
  if (EnsureMaterial()) material->SetFloat(ShineProgress, 0.0f);
}

void ImageShineAnimator::Awake() { EnsureMaterial(); }

void ImageShineAnimator::Update() {
  if (!isShining || !EnsureMaterial()) return;
  const float now = engine::Time::time();
  if (now >= shineTimeStamp + animationDelay) shineTimeStamp = now;
  // A sweep of no length is over as soon as it starts.
  const float p = animationDuration > 0.0f ? engine::Mathf::Clamp01((now - shineTimeStamp) / animationDuration) : 1.0f;
  material->SetFloat(ShineProgress, Easings::SineEaseInOut(p));
}

bool ImageShineAnimator::EnsureMaterial() {
  if (material) return true;
  if (!image) image = GetComponent<engine::Image>();
  if (!image) return false;
  // An image's material is already its own instance, made on first use; this keeps it.
  image->material();
  material = image->materialForRendering();
  return true;
}

}  // namespace Main::UIModule
