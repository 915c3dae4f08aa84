#pragma once
// The level a level scene plays: chosen on wake from the loaded level type and the player's counters,
// unpacked onto the entity grid at the start step, and written back from the grid late in any frame
// in which an editor command ran. One per level scene, published in Instance.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/content/levels/Level.h"
#include "game/content/levels/LevelType.h"
#include "game/content/levels/MapEntry.h"
#include "game/core/level/CellMap.h"

namespace Main::LevelEditor {
class EditorAction;
}

namespace Main::CoreModule {

class LevelMapper : public engine::Behaviour {
 public:
  /// Wakes before the level look and the zoning, which read the chosen level.
  static constexpr int ExecutionOrder = -900;

  static inline LevelMapper* Instance = nullptr;
  /// Raised once, after both maps' entities stand on the grid and in the physics world.
  static inline engine::Event<> LevelUnpacked;
  /// Raised after each map written back from the grid: twice per rewrite, runway then surface.
  static inline engine::Event<> LevelPacked;

  /// Makers' and tests' override: a level of the type given plays the level file at path (a .json file
  /// of the level format) instead of the distribution's choice. A file that does not load is logged and
  /// the distribution's choice plays. An empty path clears the override.
  static void SetPlayOverride(std::string path, CoreModule::LevelType type = CoreModule::LevelType::LevelStandard) {
    playOverride_ = std::move(path);
    playOverrideType_ = type;
  }
  static const std::string& PlayOverride() { return playOverride_; }

  /// The asset played or edited; null (logged) when no level could be chosen.
  const std::shared_ptr<CoreModule::Level>& Level() const { return level_; }
  CoreModule::LevelType LevelType() const { return levelType_; }
  /// Zero-based index of the level within its type.
  int32_t LevelIndex() const { return levelIndex_; }
  /// Level-order bucket in force when the level was chosen.
  int32_t LevelsDistribution() const { return levelsDistribution_; }
  /// Name of the level asset ("level-001"); empty without a level.
  std::string LevelFileName() const { return level_ ? level_->name : std::string(); }

  /// Builds the origin entries of a map on the grid, in list order; an entry that fails is logged and
  /// skipped, the rest still build.
  void UnpackMap(const std::vector<MapEntry>& map);
  /// Rewrites both maps of the level from the grid, raising LevelPacked after each.
  void PackMaps();
  /// Replaces map's content by one entry per grid cell, in the grid's order, then raises LevelPacked.
  void PackMap(std::vector<MapEntry>& map, const CellMap& entities);

  LevelMapper();
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChooseLevel();
  void UnpackMaps();
  void OnActionPerformed(LevelEditor::EditorAction& action);
  engine::Routine PackAtEndOfFrame();

  static inline std::string playOverride_;
  static inline CoreModule::LevelType playOverrideType_ = CoreModule::LevelType::LevelStandard;

  bool mapPackingPending = false;
  std::shared_ptr<CoreModule::Level> level_;
  CoreModule::LevelType levelType_ = CoreModule::LevelType::LevelStandard;
  int32_t levelIndex_ = 0;
  int32_t levelsDistribution_ = 0;
};

}  // namespace Main::CoreModule
