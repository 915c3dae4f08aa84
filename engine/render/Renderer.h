#pragma once
// Renderers: components that draw something with materials. A renderer's own material instances are
// made on first access through material()/materials(), so a change through them stays on this
// renderer; sharedMaterial()/sharedMaterials() are the assets as assigned.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
 public:
  /// The assigned materials, one per submesh slot (an owned instance counts once it exists).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// First slot, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Replaces the first slot (adds one when there is none).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  /// This renderer's own copy of the first slot, made on first access; null when the slot is empty.
  std::shared_ptr<Material> material();
  /// Own copies of every slot (each made on first access).
  std::vector<std::shared_ptr<Material>> materials();
  /// Makes material the first slot's owned instance (no copy is made of it later).
  void SetMaterial(std::shared_ptr<Material> material);
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  /// World-space box around what is drawn; a point at the object's position when nothing is.
  virtual Bounds bounds() const;
  /// Box in the renderer's own space (the mesh bounds for mesh renderers).
  virtual Bounds localBounds() const;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

  /// The mesh drawn, or null.
  virtual const Mesh* RenderedMesh() const { return nullptr; }

 protected:
  Renderer() = default;

 private:
  std::shared_ptr<Material> Instance(size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  int sortingOrder_ = 0;
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
};

/// World box around a local box under a transform's matrix.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

/// Holds the mesh that a MeshRenderer on the same object draws. mesh() works like material():
/// an own copy of the shared mesh on first access.
class MeshFilter final : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer final : public Renderer {
 public:
  const Mesh* RenderedMesh() const override;
};

}  // namespace engine
