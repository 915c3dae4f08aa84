#pragma once
// Stamps a texture bomb's picture on a frozen treat and makes the treat hop and spin back.

#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace Main::CoreModule {

class GlacetteBombTextureVFX : public GlacetteHook {
 protected:
  void OnBombTextureAdded(const std::shared_ptr<engine::Texture2D>& texture) override;

 private:
  engine::Routine AnimateRoutine();
};

}  // namespace Main::CoreModule
