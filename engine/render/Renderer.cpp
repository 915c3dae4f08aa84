/*
 * Manages a renderer's material slots and a filter's mesh, copying a shared asset the first time a
 * caller asks for one to edit, and works out bounds for the rendered mesh. The parallel vectors
 * materials_ and owned_ must keep the same length; a true flag means the slot's material is handed
 * out without another copy. MeshFilter follows the same scheme with one mesh_ and one flag, and
 * MeshRenderer takes its mesh from there.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  // Worked out before the move below, while materials_ still holds the old slots. With A owned and
  // B shared, passing {A, C, D} gives {true, false, false}.
  std::vector<bool> owned(materials.size(), false);
  // Handing back the very instance a slot owns keeps it owned.
  for (size_t i = 0; i < materials.size() && i < materials_.size(); ++i)
    owned[i] = owned_[i] && materials[i] == materials_[i];
  materials_ = std::move(materials);
  owned_ = std::move(owned);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    owned_.push_back(false);
  }
  if (materials_[0] != material) owned_[0] = false;
  materials_[0] = std::move(material);
}

// slot must be below materials_.size(). The copy replaces the shared material in the slot, so
// later calls return the same instance.
std::shared_ptr<Material> Renderer::Instance(size_t slot) {
  if (!materials_[slot] || owned_[slot]) return materials_[slot];
  auto copy = std::make_shared<Material>(*materials_[slot]);
  copy->SetName(materials_[slot]->name() + " (Instance)");
  materials_[slot] = copy;
  owned_[slot] = true;
  return copy;
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : Instance(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) Instance(i);
  return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  // SetSharedMaterial() has made sure slot 0 exists. A non-null material counts as owned, so
  // material() returns it uncopied.
  owned_[0] = materials_[0] != nullptr;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

Bounds Renderer::localBounds() const {
  const Mesh* mesh = RenderedMesh();
  return mesh ? mesh->bounds() : Bounds();
}

Bounds Renderer::bounds() const {
  if (!RenderedMesh()) return Bounds(transform().position(), Vector3::zero);
  return TransformBounds(transform().localToWorldMatrix(), localBounds());
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  // The centre moves as a point; each world half extent sums the absolute matrix row times the local one.
  Vector3 centre = m.MultiplyPoint(local.center);
  // Drops the translation; indexed column first. Turned 45 degrees about y, extents (1, 1, 1)
  // become about (1.414, 1, 1.414); without the absolute values, opposite signs would cancel.
  glm::mat3 r(m);
  Vector3 e;
  for (int row = 0; row < 3; ++row)
    e[row] = std::abs(r[0][row]) * local.extents.x + std::abs(r[1][row]) * local.extents.y +
             std::abs(r[2][row]) * local.extents.z;
  Bounds b;
  b.center = centre;
  b.extents = e;
  return b;
}

// ---- MeshFilter

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  if (mesh != mesh_) owned_ = false;
  mesh_ = std::move(mesh);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (mesh_ && !owned_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->SetName(mesh_->name() + " Instance");
    mesh_ = copy;
    owned_ = true;
  } else if (!mesh_) {
    // Like an empty slot that asks for a mesh: a fresh one to fill.
    mesh_ = std::make_shared<Mesh>();
    // Marked owned so that the next call returns this mesh instead of copying it.
    owned_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = mesh_ != nullptr;
}

// ---- MeshRenderer

const Mesh* MeshRenderer::RenderedMesh() const {
  auto* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh().get() : nullptr;
}

}  // namespace engine
