#pragma once
// Sprinkles each topping over the frozen treat as a burst of pieces on its surface (one particle system
// per topping slot) with a hop and a spin of the treat, and hides the toppings while a ruined treat waits
// for its revival.

#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Main::CoreModule {

class ToppingData;

class GlacetteToppingsVFX : public GlacetteHook {
 public:
  /// Dresses system with the topping's pieces and bursts them over the treat's body; dances unless a
  /// dance already runs.
  void AddTopping(engine::ParticleSystem& system, const ToppingData& data);

  void OnDisable() override;

 protected:
  void OnToppingAdded() override;
  void OnSquashed() override;
  void OnMelted() override;
  void OnRevived() override;

 private:
  engine::Routine DanceRoutine();
  engine::Routine ShowToppingsDelayedRoutine();
  void HideToppings();
  void EndDance();

  engine::MeshRenderer* glacetteMeshRenderer = nullptr;
  bool isDancing = false;
};

}  // namespace Main::CoreModule
