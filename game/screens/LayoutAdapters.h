#pragma once
// Components that fit a screen's layout to the device once, when the screen is built.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/helpers/DeviceInfo.h"

namespace Main::UIModule {

/// Moves its own rectangle to the anchored position laid out for this device class, if one is given.
class AdaptativePositionSetter final : public engine::Behaviour {
 public:
  struct PositionOverride {
    DeviceType device = DeviceType::IPhone_9x16;
    engine::Vector2 anchoredPosition;
  };

  /// The first entry for the device wins; without one the element stays where it was laid out.
  std::vector<PositionOverride> positionOverrides;

  void Awake() override;
};

/// Scales its canvas by the reference height on 9:16 and wider screens, and mostly by the width on
/// taller ones, where matching the height would crop the sides.
class CanvasScalerMatchModeEnforcer final : public engine::Behaviour {
 public:
  static constexpr float TallScreenMatch = 0.35f;

  /// The width-or-height match for a screen of this aspect (width / height).
  static float MatchFor(float aspect);

  void Awake() override;
};

/// Draws its canvas through the level's interface camera, so 3D elements can sit in front of it.
class MapCameraToCanvas final : public engine::Behaviour {
 public:
  static constexpr float PlaneDistance = 12.0f;

  void Start() override;
};

}  // namespace Main::UIModule
