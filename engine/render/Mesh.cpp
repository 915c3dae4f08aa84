/*
 * Edits and reads a triangle mesh whose vertex and index streams can be dropped and rebuilt on
 * demand. Reads go through Held, which runs the builder if the streams were released; edits go
 * through Own, which does the same and then forgets the builder, so a rebuild can't undo them.
 * Setters check their input before storing anything, log and return when it doesn't fit, and end
 * in Touch, which gives the mesh a new version. Counts, submesh ranges, blend shapes and bounds
 * stay in memory throughout, so they can be read without a rebuild.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Label(const std::string& name) { return name.empty() ? "Mesh" : "Mesh '" + name + "'"; }
}  // namespace

// Works on a const mesh because the streams and released_ are mutable. The version stays the same,
// since the rebuilt streams repeat what was there before.
const Mesh& Mesh::Held() const {
  if (released_) {
    std::shared_ptr<Mesh> made = builder_();
    // The builder may return a mesh that is itself released, so its own Held runs before its
    // streams are moved out.
    const Mesh& m = made->Held();
    vertices_ = std::move(m.vertices_);
    normals_ = std::move(m.normals_);
    uv_ = std::move(m.uv_);
    colors_ = std::move(m.colors_);
    triangles_ = std::move(m.triangles_);
    released_ = false;
  }
  return *this;
}

// Held must come first: with the builder already gone, released streams could not be made again.
void Mesh::Own() {
  Held();
  builder_ = nullptr;
}

void Mesh::ReleaseStreams() const {
  // Without a builder the streams are the only copy, so they stay.
  if (!builder_ || released_) return;
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity
  // allocated.
  std::vector<Vector3>().swap(vertices_);
  std::vector<Vector3>().swap(normals_);
  std::vector<Vector2>().swap(uv_);
  std::vector<Color>().swap(colors_);
  std::vector<uint32_t>().swap(triangles_);
  released_ = true;
}

void Mesh::Clear() {
  Own();
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  subMeshes_.clear();
  blendShapes_.clear();
  vertexCount_ = 0;
  bounds_ = Bounds();
  Touch();
}

// Smallest vertex count the indices allow: 0, 1, 2, 2, 1, 3 gives 4, and no triangles gives 0. It
// reads triangles_ directly, so call Own or Held first.
uint32_t Mesh::MaxIndexPlusOne() const {
  uint32_t n = 0;
  for (uint32_t i : triangles_) n = std::max(n, i + 1);
  return n;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // Runs before the check because released streams have size 0 and would make any vertex count
  // pass.
  Own();
  if (vertices.size() < MaxIndexPlusOne()) {
    Log::Error(Label(name_) + ": " + std::to_string(vertices.size()) +
               " vertices are fewer than the triangles reference; vertices not changed.");
    return;
  }
  vertices_ = std::move(vertices);
  size_t n = vertices_.size();
  vertexCount_ = static_cast<int>(n);
  // An empty stream means the mesh has none, so it stays empty instead of being filled with
  // defaults.
  if (!normals_.empty() && normals_.size() != n) normals_.resize(n, Vector3::zero);
  if (!uv_.empty() && uv_.size() != n) uv_.resize(n, Vector2::zero);
  if (!colors_.empty() && colors_.size() != n) colors_.resize(n, Color::white);
  // Blend shapes describe one vertex layout; a new layout invalidates them.
  if (!blendShapes_.empty() && !blendShapes_[0].frames.empty() && blendShapes_[0].frames[0].deltaVertices.size() != n)
    blendShapes_.clear();
  RecalculateBounds();
  Touch();
}

// An empty stream always passes, which is how a caller removes normals, uvs or colours.
template <class T>
static bool StreamFits(const std::vector<T>& stream, size_t vertexCount, const std::string& label, const char* what) {
  if (stream.empty() || stream.size() == vertexCount) return true;
  Log::Error(label + ": " + std::to_string(stream.size()) + " " + what + " for " + std::to_string(vertexCount) +
             " vertices; " + what + " not changed.");
  return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  Own();
  if (!StreamFits(normals, vertices_.size(), Label(name_), "normals")) return;
  normals_ = std::move(normals);
  Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  Own();
  if (!StreamFits(uv, vertices_.size(), Label(name_), "uvs")) return;
  uv_ = std::move(uv);
  Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
  Own();
  if (!StreamFits(colors, vertices_.size(), Label(name_), "colours")) return;
  colors_ = std::move(colors);
  Touch();
}

// Changes nothing itself, so callers can return with the old triangles intact. An empty list
// passes.
bool Mesh::ValidIndices(const std::vector<uint32_t>& indices, size_t vertexCount, std::string_view what) const {
  if (indices.size() % 3 != 0) {
    Log::Error(Label(name_) + ": " + std::to_string(indices.size()) + " indices are not whole triangles; " +
               std::string(what) + " not changed.");
    return false;
  }
  for (uint32_t i : indices) {
    if (i >= vertexCount) {
      Log::Error(Label(name_) + ": index " + std::to_string(i) + " is out of range for " + std::to_string(vertexCount) +
                 " vertices; " + std::string(what) + " not changed.");
      return false;
    }
  }
  return true;
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  Own();
  if (!ValidIndices(triangles, vertices_.size(), "triangles")) return;
  triangles_ = std::move(triangles);
  // The single submesh must span the whole buffer, because GetTriangles and SetSubMeshCount rely
  // on these ranges.
  subMeshes_.assign(1, SubMeshDescriptor{0, static_cast<uint32_t>(triangles_.size())});
  // This also replaces a box set earlier through SetBounds.
  RecalculateBounds();
  Touch();
}

void Mesh::SetTriangles(const std::vector<uint32_t>& triangles, int submesh) {
  Own();
  if (submesh < 0 || submesh >= subMeshCount()) {
    Log::Error(Label(name_) + ": no submesh " + std::to_string(submesh) + " (of " + std::to_string(subMeshCount()) +
               "); triangles not changed.");
    return;
  }
  if (!ValidIndices(triangles, vertices_.size(), "triangles")) return;
  SubMeshDescriptor& sm = subMeshes_[static_cast<size_t>(submesh)];
  auto first = triangles_.begin() + sm.indexStart;
  triangles_.erase(first, first + sm.indexCount);
  // The position is computed again because erase invalidated first.
  triangles_.insert(triangles_.begin() + sm.indexStart, triangles.begin(), triangles.end());
  // Signed, since a submesh may shrink. With ranges {0,6} and {6,3}, giving submesh 0 three
  // indices makes shift -3, and the second range becomes {3,3}.
  int64_t shift = static_cast<int64_t>(triangles.size()) - static_cast<int64_t>(sm.indexCount);
  sm.indexCount = static_cast<uint32_t>(triangles.size());
  for (size_t k = static_cast<size_t>(submesh) + 1; k < subMeshes_.size(); ++k)
    subMeshes_[k].indexStart = static_cast<uint32_t>(subMeshes_[k].indexStart + shift);
  RecalculateBounds();
  Touch();
}

std::vector<uint32_t> Mesh::GetTriangles(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return {};
  const SubMeshDescriptor& sm = subMeshes_[static_cast<size_t>(submesh)];
  const std::vector<uint32_t>& triangles = Held().triangles_;
  return {triangles.begin() + sm.indexStart, triangles.begin() + sm.indexStart + sm.indexCount};
}

void Mesh::SetSubMeshCount(int count) {
  Own();
  count = std::max(0, count);
  if (static_cast<size_t>(count) < subMeshes_.size()) {
    // Ranges lie back to back, so the end of the last kept submesh is where the buffer is cut.
    // Going from {0,6}, {6,3} to one submesh keeps 6 indices.
    uint32_t end = count > 0 ? subMeshes_[static_cast<size_t>(count) - 1].indexStart +
                                   subMeshes_[static_cast<size_t>(count) - 1].indexCount
                             : 0;
    triangles_.resize(end);
    subMeshes_.resize(static_cast<size_t>(count));
  } else {
    // New submeshes start at the buffer's end with no indices, so a later SetTriangles on one
    // inserts in the right place.
    auto end = static_cast<uint32_t>(triangles_.size());
    subMeshes_.resize(static_cast<size_t>(count), SubMeshDescriptor{end, 0});
  }
  Touch();
}

SubMeshDescriptor Mesh::GetSubMesh(int submesh) const {
  if (submesh < 0 || submesh >= subMeshCount()) return {};
  return subMeshes_[static_cast<size_t>(submesh)];
}

void Mesh::SetBounds(const Bounds& bounds) {
  Own();
  bounds_ = bounds;
  Touch();
}

void Mesh::RecalculateBounds() {
  // Only reads vertices, so Held is enough and the builder is kept.
  Held();
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  Own();
  // Summed per index, so vertices at the same position but with different indices don't share a
  // normal.
  std::vector<Vector3> sums(vertices_.size(), Vector3::zero);
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the area, so large faces weigh more.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += glm::vec3(n);
    sums[b] += glm::vec3(n);
    sums[c] += glm::vec3(n);
  }
  for (Vector3& n : sums) n = n.normalized();
  normals_ = std::move(sums);
  Touch();
}

int Mesh::GetBlendShapeIndex(std::string_view name) const {
  for (size_t i = 0; i < blendShapes_.size(); ++i)
    if (blendShapes_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string Mesh::GetBlendShapeName(int index) const {
  if (index < 0 || index >= blendShapeCount()) {
    Log::Error(Label(name_) + ": no blend shape " + std::to_string(index) + ".");
    return {};
  }
  return blendShapes_[static_cast<size_t>(index)].name;
}

int Mesh::GetBlendShapeFrameCount(int index) const {
  if (index < 0 || index >= blendShapeCount()) return 0;
  return static_cast<int>(blendShapes_[static_cast<size_t>(index)].frames.size());
}

void Mesh::AddBlendShapeFrame(std::string_view name, float frameWeight, std::vector<Vector3> deltaVertices,
                              std::vector<Vector3> deltaNormals) {
  Own();
  std::string shape(name);
  if (deltaVertices.size() != vertices_.size() || (!deltaNormals.empty() && deltaNormals.size() != vertices_.size())) {
    Log::Error(Label(name_) + ": blend shape '" + shape + "' needs one offset per vertex (" +
               std::to_string(vertices_.size()) + "); frame not added.");
    return;
  }
  int index = GetBlendShapeIndex(name);
  // back() needs a frame to exist; a shape is created below only together with its first frame.
  if (index >= 0 && frameWeight <= blendShapes_[static_cast<size_t>(index)].frames.back().weight) {
    Log::Error(Label(name_) + ": blend shape '" + shape + "' frame weights must rise; frame not added.");
    return;
  }
  // GetBlendShapeDeltas divides by the first frame's weight, so it can't be zero.
  if (index < 0 && frameWeight <= 0.0f) {
    Log::Error(Label(name_) + ": blend shape '" + shape + "' frame weight must be positive; frame not added.");
    return;
  }
  // Filled with zeros so that blending can index both offset lists alike.
  if (deltaNormals.empty()) deltaNormals.assign(vertices_.size(), Vector3::zero);
  if (index < 0) {
    blendShapes_.push_back(BlendShape{shape, {}});
    index = blendShapeCount() - 1;
  }
  blendShapes_[static_cast<size_t>(index)].frames.push_back(
      {frameWeight, std::move(deltaVertices), std::move(deltaNormals)});
  Touch();
}

void Mesh::ClearBlendShapes() {
  Own();
  blendShapes_.clear();
  Touch();
}

bool Mesh::GetBlendShapeDeltas(int index, float weight, std::vector<Vector3>& dv, std::vector<Vector3>& dn) const {
  if (index < 0 || index >= blendShapeCount()) return false;
  const auto& frames = blendShapes_[static_cast<size_t>(index)].frames;
  // The stored count is used because vertices_ is empty while the streams are released.
  auto n = static_cast<size_t>(vertexCount_);
  dv.assign(n, Vector3::zero);
  dn.assign(n, Vector3::zero);
  // Below the first frame the offsets scale from zero; between frames they blend; past the last
  // they extrapolate from the last two (or scale the only one).
  size_t hi = 0;
  while (hi + 1 < frames.size() && frames[hi].weight < weight) ++hi;
  // No earlier frame means blending from zero offsets at weight 0.
  const BlendShapeFrame* a = hi == 0 ? nullptr : &frames[hi - 1];
  const BlendShapeFrame& b = frames[hi];
  float wa = a ? a->weight : 0.0f;
  // With frames at 50 and 100, weight 25 gives 0.5 of the first frame, 75 gives halfway between
  // them, and 120 gives 1.4, beyond the last. Rising weights keep the divisor above zero.
  float t = (weight - wa) / (b.weight - wa);
  for (size_t i = 0; i < n && i < b.deltaVertices.size(); ++i) {
    Vector3 va = a ? a->deltaVertices[i] : Vector3::zero;
    Vector3 na = a ? a->deltaNormals[i] : Vector3::zero;
    dv[i] = Vector3::LerpUnclamped(va, b.deltaVertices[i], t);
    dn[i] = Vector3::LerpUnclamped(na, b.deltaNormals[i], t);
  }
  return true;
}

}  // namespace engine
