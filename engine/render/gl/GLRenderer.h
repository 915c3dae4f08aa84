#pragma once
// Draws the render model (cameras, renderers, light, scene look, outlines, particles) and then the UI
// canvases into the framebuffer bound in the current OpenGL 3.3 core context. Main thread only; the
// model is only read, never changed.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/FrameStats.h"
#include "engine/ui/UIDrawList.h"

namespace engine::gl {

struct RenderContext;

/// The front of the GL passes: world per camera, then interface canvases over it.
class GLRenderer {
 public:
  GLRenderer();
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  /// Compiles the engine's shaders in the current context; false with the reason when it cannot.
  /// Programs registered later are compiled when a frame first needs them.
  bool Init(std::string* error);
  /// Every base camera in depth order, then the canvases in sortOrder, into a width × height target.
  FrameStats Render(int width, int height, const std::vector<UICanvasDraw>& canvases);
  /// Frees every GL object (the context must still be current).
  void Release();

 private:
  std::unique_ptr<RenderContext> context_;
  bool ready_ = false;
};

}  // namespace engine::gl
