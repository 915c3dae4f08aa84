#pragma once
// A light sweep across an image, driven through the "_ShineProgress" property of the image's own
// material: a sweep of animationDuration every animationDelay seconds while it shines.

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace Main::UIModule {

class ImageShineAnimator final : public engine::Behaviour {
 public:
  /// Its own image unless set.
  engine::Ref<engine::Image> image;
  float animationDuration = 1.0f;
  float animationDelay = 2.0f;
  float shineTimeStamp = 0.0f;
  bool isShining = true;
  /// The image's own material, so each image sweeps on its own; freed with the image and this.
  std::shared_ptr<engine::Material> material;

  /// Shines again, with a sweep starting now.
  void StartShine();
  /// Stops the sweep and clears its light at once.
  void StopShine();

  void Awake() override;
  void Update() override;

 private:
  /// False when there is no image to shine on.
  bool EnsureMaterial();
};

}  // namespace Main::UIModule
