#pragma once
// Draws the juices inside a plain treat: one colour band per juice in a small gradient map that the
// juice and the treat sample, re-balanced on every further juice and blended smooth after a shake, with
// a dip on each pour and a spiral leap on each shake.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
class Texture2D;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteJuiceVFX : public GlacetteHook {
 public:
  /// Rows of the juice map.
  int32_t resolution = 32;

  /// The map both treat materials sample as "_JuiceMap"; null before the component starts.
  const std::shared_ptr<engine::Texture2D>& JuiceMap() const { return juiceMap; }
  const std::vector<engine::Color>& JuiceColors() const { return juiceColors; }

  void Start() override;
  void Update() override;

  /// The ripple of the juice surface for the last juice poured: calm for cream and the thick fills.
  float GetJuiceSurfaceAmplitude() const;

 protected:
  void OnJuiceAdded() override;
  void OnShook() override;

 private:
  void UpdateTexture(const std::vector<float>& levels);
  void UpdateTextureBanded(const std::vector<float>& levels);
  void UpdateTextureSmooth();
  engine::Routine AddJuiceRoutine();
  engine::Routine BalanceJuicesRoutine();
  engine::Routine KickbackRoutine();
  engine::Routine DanceRoutine();

  engine::MeshRenderer* juiceMeshRenderer = nullptr;
  engine::MeshRenderer* glacetteMeshRenderer = nullptr;
  std::vector<engine::Color> juiceColors;
  // Owned here and by the two materials only, so it goes with the treat.
  std::shared_ptr<engine::Texture2D> juiceMap;
};

}  // namespace Main::CoreModule
