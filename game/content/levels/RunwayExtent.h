#pragma once
// The cells a level may cover: the track's six columns and a length no level comes near. Level files
// are held to it when read and the grid when it places, so no footprint can fill memory or step a
// cell past the integer range.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace Main::CoreModule::RunwayExtent {

/// The track is six cells wide, x from -3 to 2.
inline constexpr int32_t MinX = -3;
inline constexpr int32_t Columns = 6;
/// Rows along the track, y from 0. The longest shipped level has 122 rows; a thousand leaves makers
/// room while a full-length, full-width piece still covers only 6000 cells.
inline constexpr int32_t Rows = 1000;

/// True for a cell of the runway.
bool ContainsCell(engine::Vector2Int cell);
/// True when a footprint of at least one cell each way lies wholly on the runway; false with the
/// reason in why otherwise.
bool HoldsFootprint(engine::Vector2Int origin, engine::Vector2Int size, std::string& why);

}  // namespace Main::CoreModule::RunwayExtent
