#pragma once
// The canvas traversals shared by layout, drawing and hit testing. Internal to the interface module.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UINode.h"

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace engine::ui::detail {

/// The module's way into RectTransform's private caches.
struct Access {
  static NodeCache& Node(const RectTransform& rt);
  static void SyncSelf(const RectTransform& rt);
  static const Matrix4x4& WorldToLocal(const RectTransform& rt);
};

struct VisitedGraphic {
  Graphic* graphic;
  float alpha;          // product of the canvas groups above
  bool blocksRaycasts;  // every canvas group above lets hits through
  bool clip;
  Rect clipRect;                // pixels, when clip
  const RectTransform* synced;  // the rectangle this walk brought up to date (with its parents); may be null
};

/// Every enabled graphic of an active canvas in drawing order (parents before children, siblings in order).
void Walk(Canvas& canvas, std::vector<VisitedGraphic>& out);
/// The layout groups in the canvas's active subtree, depth first (what GetComponentsInChildren finds).
void CollectLayoutGroups(Canvas& canvas, std::vector<LayoutGroup*>& out);
/// Canvas::Of, with rect (go's own RectTransform, or null) letting the caches skip objects without a canvas.
Canvas* CanvasAbove(const GameObject& go, const RectTransform* rect);
/// Whether a visited graphic's rectangle contains a screen point.
bool HitTest(const VisitedGraphic& v, const Vector2& screenPoint);
/// RectTransformUtility::ScreenPointToLocalPointInRectangle for a rectangle already in sync.
bool LocalPointInSyncedRect(const RectTransform& rect, const Vector2& screenPoint, Vector2& localPoint);

}  // namespace engine::ui::detail
