#pragma once
// The mesh a renderer draws this frame: its own, or one baked for this frame alone from posed blend
// shapes or live particles.

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
class Renderer;
}

namespace engine::gl {

/// Holds the meshes baked for the frame until Clear.
class FrameMeshes {
 public:
  /// Null when the renderer has nothing to draw; cached is false for a mesh baked for this frame.
  const Mesh* Of(Renderer& renderer, bool& cached);
  void Clear() { baked_.clear(); }

 private:
  std::vector<std::unique_ptr<Mesh>> baked_;
};

}  // namespace engine::gl
