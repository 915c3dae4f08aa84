/*
 * Stores the points of a line and derives its bounding boxes from them on request. PointBounds
 * works in whichever space the points are in, and bounds and localBounds transform its box only
 * when the other space is wanted.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer '" + name() + "': no position " + std::to_string(index) + " (of " +
               std::to_string(positionCount()) + ").");
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero;
  return positions_[static_cast<size_t>(index)];
}

Bounds LineRenderer::PointBounds() const {
  // Needs at least one point, which both callers check first. Starting from that point keeps the
  // origin out of the box unless the line reaches it.
  Bounds b(positions_[0], Vector3::zero);
  for (const Vector3& p : positions_) b.Encapsulate(p);
  // Half the widest width around the points, so a straight line still has thickness.
  float pad = std::max(startWidth_, endWidth_) * 0.5f;
  // Extents are half sizes, so widths of 1 and 0.2 add 0.5 on every side.
  b.extents += glm::vec3(pad);
  return b;
}

Bounds LineRenderer::localBounds() const {
  if (positions_.empty()) return Bounds();
  if (!useWorldSpace_) return PointBounds();
  return TransformBounds(transform().worldToLocalMatrix(), PointBounds());
}

Bounds LineRenderer::bounds() const {
  // With no points, the box is empty and sits at the object's position.
  if (positions_.empty()) return Bounds(transform().position(), Vector3::zero);
  if (useWorldSpace_) return PointBounds();
  return TransformBounds(transform().localToWorldMatrix(), PointBounds());
}

}  // namespace engine
