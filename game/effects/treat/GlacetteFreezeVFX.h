#pragma once
// Freezing a filled mould: the mould and the liquid go, the treat's own mesh shows with an icy glow that
// fades, frost bursts above it and the treat hops with one spin. The glow is drawn from a private
// material copy this effect owns; the treat's renderer only draws it.

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class Material;
class MeshRenderer;
struct Prefab;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteFreezeVFX : public GlacetteHook {
 public:
  engine::Color freezeColor{0.7028302f, 0.8576165f, 1.0f, 1.0f};

  /// Loads the frost template and gives the plain treat's mesh its own copy of its material.
  void Awake() override;
  /// Frees the private material copy.
  void OnDestroy() override;

  /// The copy that carries the glow, null once destroyed.
  const std::shared_ptr<engine::Material>& FreezeMaterial() const { return freezeMaterial; }

 protected:
  void OnFreezed() override;

 private:
  engine::Routine FreezeRoutine();
  engine::Routine DanceRoutine();

  const engine::Prefab* freezeVFX = nullptr;
  std::shared_ptr<engine::Material> freezeMaterial;
  engine::MeshRenderer* glowRenderer_ = nullptr;
};

}  // namespace Main::CoreModule
