#pragma once
// Bobs the VIP offer's stars around a common height, neighbours in opposite directions.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace Main::UIModule {

class VIPLevelOfferStarsAnimator : public engine::Behaviour {
 public:
  static constexpr float RestHeight = 20.0f;

  std::vector<engine::Ref<engine::RectTransform>> starsTransforms;
  /// Amplitude in canvas units.
  float offset = 25.0f;
  /// Bobs per second.
  float speed = 1.0f;

  /// The anchored height of star i at that many seconds since the animator was enabled.
  float StarHeight(size_t i, float elapsed) const;

  void OnEnable() override;
  void Update() override;

 private:
  float birthTimeStamp = 0.0f;
};

}  // namespace Main::UIModule
