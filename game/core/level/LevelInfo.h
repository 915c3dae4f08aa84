#pragma once
// The level's colour palette and glitter colours, and its zone override, read from the level the
// mapper chose. Stations and treat effects address colours by palette id. One per level scene.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/content/levels/Zone.h"

namespace Main::CoreModule {

class Level;

class LevelInfo : public engine::Behaviour {
 public:
  /// Wakes after the level mapper and before the zoning handler.
  static constexpr int ExecutionOrder = -800;
  /// Palette ids 0..9 are the level's juices; the fixed colours follow from id 10 on.
  static constexpr int32_t JuiceColorSlots = 10;
  static constexpr int32_t GlitterColorSlots = 6;

  static inline LevelInfo* Instance = nullptr;

  /// Ten juice colours (the level's, padded with white), then the 19 fixed colours: 29 entries.
  static std::vector<engine::Color> BuildPalette(const Level* level);
  /// Six glitter colours: the level's first six, padded with white.
  static std::vector<engine::Color> BuildGlitterColors(const Level* level);

  /// The palette by colour id; 29 entries once awake.
  const std::vector<engine::Color>& LevelColors() const { return levelColors; }
  int32_t GlitterColorsCount() const { return static_cast<int32_t>(glitterColors.size()); }
  /// Glitter colour with colorID clamped to the list; white before the list is filled.
  engine::Color GetGlitterColor(int32_t colorID) const;
  bool OverrideZone() const { return overrideZone; }
  const CoreModule::Zone& Zone() const { return zone; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Color> levelColors;
  std::vector<engine::Color> glitterColors;
  bool overrideZone = false;
  CoreModule::Zone zone;
};

}  // namespace Main::CoreModule
