/*
 * Writes the outline colour into the main text material once, on waking, so the loaded level type
 * must already be set by then.
 */
#include "game/core/level/FogSetup.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/core/app/AppController.h"

namespace Main::CoreModule {

void FogSetup::Awake() {
  if (!mainTextMaterial) {
    engine::Log::Warning("Fog setup: no main text material; the text keeps its outline colour.");
    return;
  }
  const bool vip = AppController::LoadedLevelType() == LevelType::LevelVIP;
  mainTextMaterial->SetColor("_OutlineColor", vip ? mainTextOutlineGoldLevelColor : mainTextOutlineColor);
}

}  // namespace Main::CoreModule
