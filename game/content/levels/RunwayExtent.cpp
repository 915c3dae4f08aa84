/*
 * Bounds check for level footprints: the origin must lie on the runway, then the size must be
 * positive, then it must fit in what is left beyond the origin. The first failure writes the
 * reason; on success why is left untouched.
 */
#include "game/content/levels/RunwayExtent.h"

namespace Main::CoreModule::RunwayExtent {

namespace {
std::string CellText(engine::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

bool ContainsCell(engine::Vector2Int cell) {
  return cell.x >= MinX && cell.x < MinX + Columns && cell.y >= 0 && cell.y < Rows;
}

bool HoldsFootprint(engine::Vector2Int origin, engine::Vector2Int size, std::string& why) {
  // Must come first: it bounds the subtractions below. An origin at x = 1 leaves -3 + 6 - 1 = 2
  // columns, so width 3 fails.
  if (!ContainsCell(origin)) {
    why = "origin " + CellText(origin) + " lies off the runway (x from " + std::to_string(MinX) + " to " +
          std::to_string(MinX + Columns - 1) + ", y from 0 to " + std::to_string(Rows - 1) + ")";
    return false;
  }
  if (size.x < 1 || size.y < 1) {
    why = "size " + CellText(size) + " covers no cell";
    return false;
  }
  // The origin is on the runway, so these differences cannot overflow.
  if (size.x > MinX + Columns - origin.x || size.y > Rows - origin.y) {
    why = "size " + CellText(size) + " from " + CellText(origin) + " reaches past the runway (" +
          std::to_string(Columns) + " × " + std::to_string(Rows) + " cells)";
    return false;
  }
  return true;
}

}  // namespace Main::CoreModule::RunwayExtent
