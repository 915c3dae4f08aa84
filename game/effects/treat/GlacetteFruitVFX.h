#pragma once
// Puts fruit pieces into a liquid mould treat and shows the fruit pattern in its juice and frozen body;
// throws the pieces out when the frozen treat is ruined and tidies them away again on its revival.

#include <memory>

#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteFruitVFX : public GlacetteHook {
 public:
  /// Gives the frozen body its own height of the fruit pattern, drawn once per treat.
  void Start() override;

  /// Shared by every treat whose pattern was thrown out with its fruit.
  static const std::shared_ptr<engine::Texture2D>& TransparentPixel();

 protected:
  void OnFruitAdded() override;
  void OnFreezed() override;
  void OnSquashed() override;
  void OnMelted() override;
  void OnRevived() override;

 private:
  engine::Routine FruitCollectedRoutine();
  void OnRuined();
  void EnableFruitPhysics();
  void SetFruitMap(Fruit fruit);

  engine::MeshRenderer* juiceMeshRenderer = nullptr;
  engine::MeshRenderer* glacetteMeshRenderer = nullptr;
};

}  // namespace Main::CoreModule
