#pragma once
// Meshes and textures on the GPU: uploaded when their version changes, freed after a while unused.
// Main thread only, with the renderer's context current.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/FrameStats.h"

namespace engine::gl {

/// Frames a cached GPU copy (or label mesh) survives without being drawn.
inline constexpr uint64_t kEvictAfterFrames = 120;

/// The GPU copies of meshes and textures, keyed by the CPU object they mirror.
class GpuResources {
 public:
  /// Makes the white texture that stands in for absent ones.
  void Init();
  void Release();
  /// Starts a frame: what is used from now on counts as used in it.
  void BeginFrame() { ++frame_; }
  /// Frees what no frame used for a while.
  void Evict();
  uint64_t frame() const { return frame_; }

  /// Binds texture to unit, or white when it is null or not a 2D texture (cube maps are not sampled
  /// yet: reflections use the tint only). True when texture is not null.
  bool BindTexture(const Texture* texture, int unit);
  /// Draws one submesh; a mesh that is not cached (made this frame) is streamed through a scratch buffer.
  void DrawSubmesh(const Mesh& mesh, int submesh, bool cached, FrameStats& stats);
  /// Streams mesh through the scratch buffer and leaves its vertex array bound (interface batches).
  void BindScratch(const Mesh& mesh);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = ~0ull;
    uint64_t lastUsed = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
  };
  struct GpuTexture {
    GLuint id = 0;
    uint64_t version = ~0ull;
    uint64_t lastUsed = 0;
  };

  static void FreeMesh(GpuMesh& m);
  void Upload(const Mesh& mesh, GpuMesh& g);
  GpuMesh& MeshFor(const Mesh& mesh, bool cached);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  GpuMesh scratch_;
  GLuint white_ = 0;
  uint64_t frame_ = 0;
  std::vector<float> vertexScratch_;
};

}  // namespace engine::gl
