/*
 * Each time a level is unpacked, moves its object along z to the current finish line plus
 * distance, leaving x and y alone, or deactivates the object when there is no current finish line.
 */
#include "game/entities/vip/BehindFinishLine.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/level/LevelMapper.h"
#include "game/entities/base/IFinishLine.h"

namespace Main::CoreModule {

BehindFinishLine::BehindFinishLine() {
  ListenWhileEnabled(LevelMapper::LevelUnpacked, &BehindFinishLine::OnLevelUnpacked);
}

void BehindFinishLine::OnLevelUnpacked() {
  const IFinishLine* line = IFinishLine::Current;
  if (!line) {
    gameObject().SetActive(false);
    return;
  }
  engine::Vector3 at = transform().position();
  at.z = line->ZPosition() + distance;
  transform().SetPosition(at);
}

}  // namespace Main::CoreModule
