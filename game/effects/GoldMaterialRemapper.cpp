#include "game/effects/GoldMaterialRemapper.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/app/AppController.h"

namespace Main::CoreModule {

void GoldMaterialRemapper::Awake() {
  if (AppController::LoadedLevelType() != LevelType::LevelVIP) return;
  if (!meshRenderer) {
    engine::Log::Warning("Gold material remapper: '" + name() + "' has no renderer to turn gold.");
    return;
  }
  // Shared, so a later per-treat change through the renderer still makes its own copy.
  meshRenderer->SetSharedMaterials(materials);
}

}  // namespace Main::CoreModule
