#pragma once
// Sparkles a frozen treat in the glitter station's colour, under its sauce or over it, and makes it
// dance once.

#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace Main::CoreModule {

class GlacetteGlitterVFX : public GlacetteHook {
 public:
  /// True while the dance runs; a glitter during it only recolours.
  bool IsDancing() const { return isDancing; }

 protected:
  void OnGlitterAdded(engine::Color color) override;

 private:
  engine::Routine DanceRoutine();

  bool isDancing = false;
};

}  // namespace Main::CoreModule
