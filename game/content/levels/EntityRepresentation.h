#pragma once
// One placed entity as a level map stores it: kind id, origin cell, footprint, layer, mirroring and
// the kind's own parameters (flex data).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/content/levels/MapLayer.h"

namespace Main::CoreModule {

/// A kind's parameters, in the order its entity packs them.
using FlexDataList = std::vector<int32_t>;

class EntityRepresentation {
 public:
  EntityRepresentation() : flexData(std::make_shared<FlexDataList>()) {}
  EntityRepresentation(engine::Vector2Int gridPosition, engine::Vector2Int gridSize, int32_t iD,
                       CoreModule::MapLayer mapLayer, bool isFlipped = false)
      : EntityRepresentation(gridPosition, gridSize, iD, mapLayer, isFlipped, std::make_shared<FlexDataList>()) {}
  /// Keeps the given list itself (shared), not a copy.
  EntityRepresentation(engine::Vector2Int gridPosition, engine::Vector2Int gridSize, int32_t iD,
                       CoreModule::MapLayer mapLayer, bool isFlipped, std::shared_ptr<FlexDataList> flexData)
      : iD(iD),
        gridPosition(gridPosition),
        gridSize(gridSize),
        mapLayer(mapLayer),
        isFlipped(isFlipped),
        flexData(flexData ? std::move(flexData) : std::make_shared<FlexDataList>()) {}

  int32_t ID() const { return iD; }
  /// Origin cell: lowest x and lowest y of the footprint.
  engine::Vector2Int GridPosition() const { return gridPosition; }
  /// Cells across (x) and along (y) the track.
  engine::Vector2Int GridSize() const { return gridSize; }
  CoreModule::MapLayer MapLayer() const { return mapLayer; }
  bool IsFlipped() const { return isFlipped; }
  const FlexDataList& FlexData() const { return *flexData; }
  const std::shared_ptr<FlexDataList>& SharedFlexData() const { return flexData; }

  bool operator==(const EntityRepresentation& o) const {
    return iD == o.iD && gridPosition == o.gridPosition && gridSize == o.gridSize && mapLayer == o.mapLayer &&
           isFlipped == o.isFlipped && *flexData == *o.flexData;
  }

 private:
  int32_t iD = 0;
  engine::Vector2Int gridPosition;
  engine::Vector2Int gridSize;
  CoreModule::MapLayer mapLayer = CoreModule::MapLayer::RunwayLayer;
  bool isFlipped = false;
  std::shared_ptr<FlexDataList> flexData;
};

}  // namespace Main::CoreModule
