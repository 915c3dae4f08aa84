#pragma once
// The canvas traversal shared by drawing and hit testing. Internal to the interface module.

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::ui::detail {

struct VisitedGraphic {
  Graphic* graphic;
  float alpha;          // product of the canvas groups above
  bool blocksRaycasts;  // every canvas group above lets hits through
  bool clip;
  Rect clipRect;        // pixels, when clip
};

/// Every enabled graphic of an active canvas in drawing order (parents before children, siblings in order).
void Walk(Canvas& canvas, std::vector<VisitedGraphic>& out);

}  // namespace engine::ui::detail
