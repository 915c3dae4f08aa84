#pragma once
// Triangle mesh kept on the CPU: vertex streams, index ranges per submesh and blend shapes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One submesh: a range of the index buffer, in triangles.
struct SubMeshDescriptor {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

/// Shared by renderers through std::shared_ptr<Mesh>; `version()` rises with every change so a renderer
/// knows when to upload again. Streams other than vertices are either empty or one entry per vertex.
/// Triangles are clockwise seen from their front (the game frame is left-handed).
class Mesh;

/// Makes a mesh's streams again, the same each time (the generated meshes' own recipe).
using MeshBuilder = std::function<std::shared_ptr<Mesh>()>;

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t version() const { return version_; }

  /// Forgets every stream, submesh and blend shape.
  void Clear();

  const std::vector<Vector3>& vertices() const { return Held().vertices_; }
  /// Refused (logged) when fewer vertices than the triangles reference. Other streams of a different
  /// length are resized to match, padded with defaults. Recomputes the bounds.
  void SetVertices(std::vector<Vector3> vertices);
  int vertexCount() const { return vertexCount_; }

  const std::vector<Vector3>& normals() const { return Held().normals_; }
  /// Refused (logged) unless empty or one per vertex; likewise uv, colors.
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& uv() const { return Held().uv_; }
  void SetUVs(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return Held().colors_; }
  void SetColors(std::vector<Color> colors);

  /// All indices, submesh after submesh.
  const std::vector<uint32_t>& triangles() const { return Held().triangles_; }
  /// Replaces everything with one submesh. Refused (logged) when the count is not a multiple of
  /// three or an index is out of range.
  void SetTriangles(std::vector<uint32_t> triangles);
  /// Replaces one submesh's indices (submesh < subMeshCount); same checks as above.
  void SetTriangles(const std::vector<uint32_t>& triangles, int submesh);
  /// Copy of one submesh's indices; empty for a bad index.
  std::vector<uint32_t> GetTriangles(int submesh) const;
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  /// Grows with empty submeshes or drops trailing ones (and their indices).
  void SetSubMeshCount(int count);
  SubMeshDescriptor GetSubMesh(int submesh) const;

  /// Local axis-aligned box of the vertices; kept up to date by SetVertices and SetTriangles.
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds);
  void RecalculateBounds();
  /// Smooth normals: area-weighted face normals summed at each vertex (split vertices stay split).
  void RecalculateNormals();

  /// A mesh given the builder that made it may leave the CPU once the renderer has it (ReleaseStreams);
  /// the next read of a stream makes them again. Any change keeps the streams and forgets the builder,
  /// since the mesh is then its owner's own.
  void SetBuilder(MeshBuilder builder) { builder_ = std::move(builder); }
  /// Frees the vertex and index streams of a mesh with a builder (counts, submeshes and bounds stay);
  /// without one, nothing happens.
  void ReleaseStreams() const;
  /// False while the streams are released.
  bool hasStreams() const { return !released_; }

  /// Blend shapes: named sets of per-vertex offsets. A shape may have several frames at rising
  /// weights; a weight between frames blends them, a weight below the first scales it.
  int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
  /// Index of the shape of that name, or -1.
  int GetBlendShapeIndex(std::string_view name) const;
  /// Name of the shape, or empty (logged) for a bad index.
  std::string GetBlendShapeName(int index) const;
  int GetBlendShapeFrameCount(int index) const;
  /// Adds a frame to the named shape (a new shape when the name is new). Refused (logged) when the
  /// offsets are not one per vertex, or the weight does not exceed the shape's last frame.
  void AddBlendShapeFrame(std::string_view name, float frameWeight, std::vector<Vector3> deltaVertices,
                          std::vector<Vector3> deltaNormals = {});
  void ClearBlendShapes();
  /// Offsets of shape index at weight (0–100 for a single frame at 100); false for a bad index.
  bool GetBlendShapeDeltas(int index, float weight, std::vector<Vector3>& deltaVertices,
                           std::vector<Vector3>& deltaNormals) const;

 private:
  struct BlendShapeFrame {
    float weight = 100.0f;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;
  };
  struct BlendShape {
    std::string name;
    std::vector<BlendShapeFrame> frames;
  };

  // The mesh with its streams present, made again if they were released.
  const Mesh& Held() const;
  // Before a change: the streams present and the mesh its own.
  void Own();
  bool ValidIndices(const std::vector<uint32_t>& indices, size_t vertexCount, std::string_view what) const;
  uint32_t MaxIndexPlusOne() const;
  // Versions are unique across all instances, so a GPU cache keyed by address never mistakes a new
  // object at a reused address for the old one.
  void Touch() { version_ = ++versionCounter_; }
  static inline std::atomic<uint64_t> versionCounter_{0};

  std::string name_;
  uint64_t version_ = 0;
  // Released and made again behind const reads; main thread only, like every mesh access.
  mutable std::vector<Vector3> vertices_;
  mutable std::vector<Vector3> normals_;
  mutable std::vector<Vector2> uv_;
  mutable std::vector<Color> colors_;
  mutable std::vector<uint32_t> triangles_;
  mutable bool released_ = false;
  int vertexCount_ = 0;
  MeshBuilder builder_;
  std::vector<SubMeshDescriptor> subMeshes_;
  std::vector<BlendShape> blendShapes_;
  Bounds bounds_;
};

}  // namespace engine
