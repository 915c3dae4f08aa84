/*
 * Stores blend-shape weights for a shared mesh and, on demand, adds the resulting deltas to a copy
 * of its vertices and normals. Weights and shapes are matched by index. Setting a weight alone
 * deforms nothing: BakeMesh has to run again to show it in the output mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // A null mesh empties the list, so weights do not survive a null assignment.
  weights_.resize(mesh_ ? static_cast<size_t>(mesh_->blendShapeCount()) : 0, 0.0f);
}

bool SkinnedMeshRenderer::ValidShape(int index, const char* what) const {
  int count = mesh_ ? mesh_->blendShapeCount() : 0;
  if (index >= 0 && index < count) return true;
  Log::Error(std::string(what) + ": '" + name() + "' has no blend shape " + std::to_string(index) + " (of " +
             std::to_string(count) + ").");
  return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!ValidShape(index, "GetBlendShapeWeight")) return 0.0f;
  auto i = static_cast<size_t>(index);
  // Shapes added to the mesh since the last resize have no entry yet and read as 0.
  return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!ValidShape(index, "SetBlendShapeWeight")) return;
  // Shapes may have been added to the shared mesh after it was assigned.
  if (weights_.size() < static_cast<size_t>(mesh_->blendShapeCount()))
    weights_.resize(static_cast<size_t>(mesh_->blendShapeCount()), 0.0f);
  weights_[static_cast<size_t>(index)] = Mathf::Clamp(weight, 0.0f, 100.0f);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
  out.Clear();
  if (!mesh_) return;
  std::vector<Vector3> vertices = mesh_->vertices();
  std::vector<Vector3> normals = mesh_->normals();
  std::vector<Vector3> dv, dn;
  for (size_t s = 0; s < weights_.size(); ++s) {
    // The weight goes into this call, so the deltas are added below without further scaling.
    if (weights_[s] == 0.0f || !mesh_->GetBlendShapeDeltas(static_cast<int>(s), weights_[s], dv, dn)) continue;
    for (size_t i = 0; i < vertices.size(); ++i) vertices[i] += glm::vec3(dv[i]);
    for (size_t i = 0; i < normals.size(); ++i) normals[i] += glm::vec3(dn[i]);
  }
  // Deltas change a normal's length: (0, 1, 0) plus (1, 0, 0) is about 1.41 long. Normalising
  // waits until every shape is added, so no shape's share is rescaled by an earlier one.
  for (Vector3& n : normals) n = n.normalized();
  out.SetName(mesh_->name());
  out.SetVertices(std::move(vertices));
  out.SetNormals(std::move(normals));
  out.SetUVs(mesh_->uv());
  out.SetColors(mesh_->colors());
  out.SetSubMeshCount(mesh_->subMeshCount());
  for (int s = 0; s < mesh_->subMeshCount(); ++s) out.SetTriangles(mesh_->GetTriangles(s), s);
}

}  // namespace engine
