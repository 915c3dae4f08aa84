#pragma once
// Draws the particles of the ParticleSystem on its object, as camera-facing quads or as copies of a mesh.

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard, Mesh };

class ParticleSystemRenderer final : public Renderer {
 public:
  ParticleSystemRenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(ParticleSystemRenderMode mode) { renderMode_ = mode; }
  /// The mesh each particle is drawn as in Mesh mode (a unit cube when null).
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  /// Also switches to Mesh mode when a mesh is given.
  void SetMesh(std::shared_ptr<Mesh> mesh);

  /// Bakes the live particles of the system on this object into mesh: in the system's own space,
  /// or in world space with useTransform. Empty without a system.
  void BakeMesh(Mesh& mesh, bool useTransform = false) const;

  Bounds bounds() const override;
  Bounds localBounds() const override;

 private:
  ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
  std::shared_ptr<Mesh> mesh_;
};

namespace detail {
/// Bakes system's particles as renderer draws them (billboards when renderer is null).
void BakeParticles(const ParticleSystem& system, const ParticleSystemRenderer* renderer, Mesh& mesh, bool useTransform);
}  // namespace detail

}  // namespace engine
