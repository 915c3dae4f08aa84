#pragma once
// The money text that pops over every treat sold at the finish line, for its value times the step's
// multiplier. Labels come from a fixed pool under it, lent in turn even while one is still floating.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Main::CoreModule {
class Glacette;
}

namespace Main::UIModule {

class GlacetteSold : public engine::Behaviour {
 public:
  static constexpr float PopDuration = 0.7f;
  static constexpr float Height = 2.0f;
  /// From the tenth step on the texts spread in height as well, so a quick run of sales stays legible.
  static constexpr int32_t SpreadMultiplier = 10;
  static constexpr float SpreadBelow = -0.5f;
  static constexpr float SpreadAbove = 0.1f;
  static constexpr float SideSpread = 1.5f;

  engine::RectTransform* canvasRectTransform = nullptr;
  /// In lending order: the front one goes next.
  std::vector<engine::Text*> textMeshes;

  GlacetteSold();
  void Awake() override;

 private:
  void OnGlacetteSold(CoreModule::Glacette* glacette, int32_t multiplier);
  engine::Routine Pop(engine::Text* label, engine::Vector3 point);
};

}  // namespace Main::UIModule
