/*
 * Activates the first child on Start when the mapper's level name equals MoonLevel; without a
 * mapper, or in another level, the child is left as it was.
 */
#include "game/core/level/Moon.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/level/LevelMapper.h"

namespace Main::CoreModule {

void Moon::Start() {
  if (!LevelMapper::Instance || LevelMapper::Instance->LevelFileName() != MoonLevel) return;
  if (transform().childCount() == 0) {
    engine::Log::Warning("Moon: '" + name() + "' has no child to show as the moon.");
    return;
  }
  transform().GetChild(0)->gameObject().SetActive(true);
}

}  // namespace Main::CoreModule
