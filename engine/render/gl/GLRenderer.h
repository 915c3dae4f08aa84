#pragma once
// Draws the render model (cameras, renderers, light, scene look, outlines, particles) and then the UI
// canvases into the framebuffer bound in the current OpenGL 3.3 core context. Main thread only; the
// model is only read, never changed.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIDrawList.h"

namespace engine::gl {

/// What one Render call did, for tests and the benchmark.
struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  int canvases = 0;
};

class GLRenderer {
 public:
  GLRenderer();
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  /// Compiles the shaders in the current context; false with the reason when it cannot.
  bool Init(std::string* error);
  /// Every base camera in depth order, then the canvases in sortOrder, into a width × height target.
  FrameStats Render(int width, int height, const std::vector<UICanvasDraw>& canvases);
  /// Frees every GL object (the context must still be current).
  void Release();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
