#pragma once
// Base of every level entity: what the grid knows of a placed object (origin, size, layer, mirroring,
// railing edges) and the hooks through which a kind stores and restores its parameters.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/content/levels/EntityRepresentation.h"
#include "game/content/levels/MapLayer.h"

namespace Main::CoreModule {

class Entity : public engine::Behaviour {
 public:
  // Set by the object template.
  bool leftRailingsEnabled = false;
  bool rightRailingsEnabled = false;
  CoreModule::MapLayer mapLayer = CoreModule::MapLayer::RunwayLayer;
  bool isExpandable = false;
  engine::Vector2Int gridSize{1, 1};
  bool isFlipped = false;

  bool LeftRailingsEnabled() const { return leftRailingsEnabled; }
  bool RightRailingsEnabled() const { return rightRailingsEnabled; }
  bool IsFlipped() const { return isFlipped; }
  CoreModule::MapLayer MapLayer() const { return mapLayer; }
  engine::Vector2Int GridPosition() const { return gridPosition_; }
  void SetGridPosition(engine::Vector2Int cell) { gridPosition_ = cell; }
  /// The registry id of this object's own class; none (logged) for a class without a row.
  std::optional<int32_t> ID() const;

  virtual engine::Vector2Int GridSize() const { return gridSize; }
  /// The kind's parameters in its fixed order; empty for kinds without any.
  virtual FlexDataList PackFlexData() const { return {}; }
  /// Applies parameters packed by PackFlexData. A list too short for the kind is refused (logged)
  /// and changes nothing; kinds without parameters accept any list.
  virtual bool UnpackFlexData(const FlexDataList& flexData) {
    (void)flexData;
    return true;
  }

  /// Only an expandable kind takes the size, and then re-shapes itself.
  void OverrideGridSize(engine::Vector2Int targetSize);
  void OverrideIsFlipped(bool flipped) { isFlipped = flipped; }

  /// Editor highlight: adds the selection outline (width 5) once, then only enables it.
  void Select();
  void Deselect();

 protected:
  virtual void OnGridSizeOverride() {}
  /// True when flexData holds at least `needed` values; logs the shortfall otherwise.
  bool HasFlexData(const FlexDataList& flexData, size_t needed) const;
  /// Reads the first values into fields (ints or enums) in order; changes nothing (and logs) when the
  /// list is short.
  template <class... Fields>
  bool UnpackFields(const FlexDataList& flexData, Fields&... fields) {
    if (!HasFlexData(flexData, sizeof...(Fields))) return false;
    size_t i = 0;
    ((fields = static_cast<Fields>(flexData[i++])), ...);
    return true;
  }

 private:
  engine::Vector2Int gridPosition_;
};

}  // namespace Main::CoreModule
