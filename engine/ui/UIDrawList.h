#pragma once
// What the interface canvas hands the renderer each frame: screen-space triangles in draw order.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;
class Material;
class Camera;

struct UIVertex {
  Vector2 position;  // pixels from the bottom-left corner of the screen
  Vector2 uv;
  Color color;
};

/// One batch of triangles sharing a texture, a material and a clip rectangle.
struct UIDrawCommand {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
  /// Null draws vertex colours only; an alpha-only font atlas is an RGBA texture with white RGB.
  std::shared_ptr<Texture2D> texture;
  /// Optional material whose named properties a UI shader reads ("_ShineProgress", "_TopColor", ...).
  std::shared_ptr<Material> material;
  bool clip = false;
  Rect clipRect;  // pixels, bottom-left origin
};

/// One canvas's output; canvases are drawn after the world in ascending sortOrder.
struct UICanvasDraw {
  int sortOrder = 0;
  std::vector<UIDrawCommand> commands;
  /// A camera that draws 3D objects (on its culling mask) over this canvas, e.g. store previews; null if none.
  Camera* overlayCamera = nullptr;
};

namespace ui {
/// Fills `out` with every active canvas's draw commands in drawing order (the UI module implements it).
void CollectDrawLists(std::vector<UICanvasDraw>& out);
}  // namespace ui

}  // namespace engine
