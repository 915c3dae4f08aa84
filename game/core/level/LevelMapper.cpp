// The JSON library first, so its known GCC 12 false alarm stays silenced in the headers it pulls in.
#include "game/core/level/LevelMapper.h"
#include "engine/core/Json.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/app/AppController.h"
#include "game/core/editor/EditorAction.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelEditorUtils.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

namespace {

using LevelEditor::EntitiesHandler;

// A maker's level file; one that cannot be played is logged, and the caller falls back.
std::shared_ptr<Level> LoadLevelFile(const std::string& path) {
  std::string error;
  std::shared_ptr<Level> level = ReadLevelFile(path, error);
  if (level) LogReadingNotes(*level, path);
  else engine::Log::Error("Level mapper: the level file \"" + path + "\" cannot be played: " + error + ".");
  return level;
}

const char* LayerName(const std::vector<MapEntry>& map, const Level& level) {
  return &map == &level.RunwayLevelMap ? "runway" : "surface";
}

}  // namespace

void LevelMapper::Awake() { ChooseLevel(); }

void LevelMapper::OnDestroy() { ReleaseInstance(this, Instance); }

LevelMapper::LevelMapper() {
  ListenWhileEnabled(LevelEditor::EditorAction::ActionPerformed, &LevelMapper::OnActionPerformed);
}

void LevelMapper::OnEnable() {
  // A rewrite due when the object was switched off lost its routine with it.
  if (mapPackingPending) StartCoroutine(PackAtEndOfFrame());
}

void LevelMapper::Start() { UnpackMaps(); }

void LevelMapper::ChooseLevel() {
  Instance = this;
  levelType_ = AppController::LoadedLevelType();
  const int32_t counter = levelType_ == CoreModule::LevelType::LevelStandard ? PlayerInfo::LevelReached()
                                                                             : PlayerInfo::GoldenLevelReached();
  levelIndex_ = counter - 1;
  levelsDistribution_ = RemoteConfigsTracker::LevelsDistribution;

  if (levelType_ == playOverrideType_ && !playOverride_.empty()) {
    level_ = LoadLevelFile(playOverride_);
    if (level_) return;
    engine::Log::Error("Level mapper: playing the distribution's level instead of \"" + playOverride_ + "\".");
  }
  if (!LevelsDistributor::Instance) {
    engine::Log::Error("Level mapper: there is no levels distributor; the scene has no level.");
    return;
  }
  level_ = LevelsDistributor::Instance->GetLevel(levelType_, levelsDistribution_, levelIndex_);
}

void LevelMapper::UnpackMaps() {
  if (level_) {
    UnpackMap(level_->RunwayLevelMap);
    UnpackMap(level_->SurfaceLevelMap);
  } else {
    engine::Log::Error("Level mapper: no level to unpack; the runway stays empty.");
  }
  // Whatever runs next (the first fixed step, a landing test) must find the new entities in place.
  engine::Physics::SyncTransforms();
  LevelUnpacked.Invoke();
}

void LevelMapper::UnpackMap(const std::vector<MapEntry>& map) {
  EntitiesHandler* grid = EntitiesHandler::Instance;
  if (!grid) {
    engine::Log::Error("Level mapper: there is no entity grid to unpack the level onto.");
    return;
  }
  for (size_t i = 0; i < map.size(); ++i) {
    const MapEntry& entry = map[i];
    if (!entry.IsOrigin()) continue;
    if (grid->AddEntity(entry.EntityRepresentation())) continue;
    // One broken entry costs that entity only; the level stays playable around it.
    engine::Log::Error("Level mapper: " + LevelFileName() + ": " + (level_ ? LayerName(map, *level_) : "a") +
                       " map entry " + std::to_string(i) + " was not built; the rest of the level goes on.");
  }
}

void LevelMapper::OnActionPerformed(LevelEditor::EditorAction&) {
  if (mapPackingPending) return;  // one rewrite per frame, however many commands ran
  mapPackingPending = true;
  StartCoroutine(PackAtEndOfFrame());
}

engine::Routine LevelMapper::PackAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame();
  if (!mapPackingPending) co_return;
  mapPackingPending = false;
  PackMaps();
}

void LevelMapper::PackMaps() {
  EntitiesHandler* grid = EntitiesHandler::Instance;
  if (!level_ || !grid) {
    engine::Log::Error("Level mapper: no level or no entity grid to write back; the maps stay as they were.");
    return;
  }
  level_->RunwayLevelMap.clear();
  level_->SurfaceLevelMap.clear();
  PackMap(level_->RunwayLevelMap, grid->RunwayLayerEntities());
  PackMap(level_->SurfaceLevelMap, grid->SurfaceLayerEntities());
}

void LevelMapper::PackMap(std::vector<MapEntry>& map, const CellMap& entities) {
  map.clear();
  map.reserve(entities.size());
  for (const auto& [cell, entity] : entities) {
    if (!entity) continue;  // destroyed this frame but not yet taken off the grid
    map.emplace_back(cell, LevelEditor::LevelEditorUtils::GetEntityRepresentation(*entity.get()));
  }
  LevelPacked.Invoke();
}

}  // namespace Main::CoreModule
