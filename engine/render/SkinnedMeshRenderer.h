#pragma once
// Draws a mesh deformed by blend-shape weights (no bone skinning: bones move their own objects).

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  /// Keeps the weights of shapes that still exist by index; new ones start at 0.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  /// Weight of shape index, 0..100; 0 (logged) for a bad index.
  float GetBlendShapeWeight(int index) const;
  /// Clamped to 0..100; ignored (logged) for a bad index.
  void SetBlendShapeWeight(int index, float weight);

  /// Writes the mesh with the current weights applied into mesh (streams, submeshes; no blend shapes).
  void BakeMesh(Mesh& mesh) const;

  const Mesh* RenderedMesh() const override { return mesh_.get(); }

 private:
  bool ValidShape(int index, const char* what) const;

  std::shared_ptr<Mesh> mesh_;
  std::vector<float> weights_;
};

}  // namespace engine
