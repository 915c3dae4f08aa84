/*
 * Walks the left and then the right edge of a VIP level's runway and covers each run of flagged
 * cells with railing pieces. Both level events end in GenerateRailings, which destroys the
 * railings of the previous pass and then runs SidePass once per side. SidePass reads the entity
 * grid and has Place instantiate the pieces, whose Railing components collect in railingsGenerated
 * for the next removal.
 */
#include "game/entities/vip/VIPPolesGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/app/AppController.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelMapper.h"
#include "game/entities/base/Entity.h"
#include "game/entities/base/IFinishLine.h"
#include "game/entities/vip/Railing.h"

namespace Main::CoreModule {

namespace {

using LevelEditor::EntitiesHandler;

// Without a finish line the runway is endless; past its furthest piece no cell counts, so the pass
// may stop there.
int LastRailingZ(const EntitiesHandler& grid) {
  if (IFinishLine::Current) return static_cast<int>(IFinishLine::Current->ZPosition());
  // On an empty layer this stays -1, so the pass, which starts at z = 0, places nothing.
  int last = -1;
  for (const auto& [cell, entity] : grid.RunwayLayerEntities()) last = std::max(last, cell.y);
  return last;
}

}  // namespace

VIPPolesGenerator::VIPPolesGenerator() {
  ListenWhileEnabled(LevelMapper::LevelUnpacked, &VIPPolesGenerator::OnLevelUnpacked);
  ListenWhileEnabled(LevelMapper::LevelPacked, &VIPPolesGenerator::GenerateRailings);
}

void VIPPolesGenerator::GenerateRailings() {
  for (auto it = railingsGenerated.rbegin(); it != railingsGenerated.rend(); ++it)
    engine::Object::Destroy(&(*it)->gameObject());
  railingsGenerated.clear();
  // The old railings are already gone here, so a level of another type does not keep those of the
  // level before.
  if (AppController::LoadedLevelType() != LevelType::LevelVIP) return;
  SidePass(LeftProbeX, &Entity::leftRailingsEnabled, LeftRailingX);
  SidePass(RightProbeX, &Entity::rightRailingsEnabled, RightRailingX);
}

// Splits each run greedily into the longest pieces: 7 flagged cells from z = 0 give piece 5 at 0,
// piece 2 at 5 and the end piece at 7.
void VIPPolesGenerator::SidePass(int probeX, bool Entity::*flag, float railingX) {
  const EntitiesHandler* grid = EntitiesHandler::Instance;
  if (!grid) {
    engine::Log::Error("VIP railings: there is no entity grid to line.");
    return;
  }
  const int lastZ = LastRailingZ(*grid);
  const Entity* previous = nullptr;
  for (int z = 0; z <= lastZ;) {
    int k = 0;
    const Entity* candidate = previous;
    const Entity* probed = nullptr;
    bool runEnded = false;
    // Looks one cell beyond the longest piece: k = 6 means the run continues after a full piece,
    // so no end piece is due yet.
    while (k <= LongestPiece) {
      probed = grid->GetEntityAtCell(MapLayer::RunwayLayer, {probeX, z + k});
      if (probed && probed->*flag) {
        candidate = probed;
        ++k;
        continue;
      }
      if (candidate && candidate->*flag) Place(0, railingX, z + k++);
      runEnded = true;
      break;
    }
    if (runEnded && k == 0) {
      previous = probed;
      ++z;
      continue;
    }
    // k is one too high on either way here, from the looked-ahead cell or from the end piece's
    // increment.
    Place(--k, railingX, z);
    previous = probed;
    z += std::max(k, 1);
  }
}

void VIPPolesGenerator::Place(int piece, float x, int z) {
  if (piece < 0 || static_cast<size_t>(piece) >= railings.size() || !railings[static_cast<size_t>(piece)]) {
    engine::Log::Error("VIP railings: no railing template " + std::to_string(piece) + ".");
    return;
  }
  engine::GameObject* go =
      engine::Instantiate(*railings[static_cast<size_t>(piece)], engine::Vector3(x, 0.0f, static_cast<float>(z)),
                          engine::Quaternion::identity);
  if (auto* railing = go->GetComponent<Railing>()) railingsGenerated.push_back(railing);
  else engine::Log::Error("VIP railings: railing template " + std::to_string(piece) + " has no Railing.");
}

}  // namespace Main::CoreModule
