/*
 * Returns a renderer's own mesh, or bakes one into baked_, where its address holds until Clear
 * because a growing vector moves only the unique_ptrs.
 */
#include "engine/render/gl/FrameMeshes.h"

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine::gl {

const Mesh* FrameMeshes::Of(Renderer& r, bool& cached) {
  cached = true;
  if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
    const auto& shared = skinned->sharedMesh();
    if (!shared) return nullptr;
    bool posed = false;
    // One non-zero weight is enough to need baking; otherwise the shared mesh is drawn as it is.
    for (int i = 0; i < shared->blendShapeCount(); ++i) posed = posed || skinned->GetBlendShapeWeight(i) != 0.0f;
    if (!posed) return shared.get();
    auto baked = std::make_unique<Mesh>();
    skinned->BakeMesh(*baked);
    cached = false;
    baked_.push_back(std::move(baked));
    return baked_.back().get();
  }
  if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(&r)) {
    auto baked = std::make_unique<Mesh>();
    particles->BakeMesh(*baked, true);
    // An empty bake is freed here and not stored.
    if (baked->vertexCount() == 0) return nullptr;
    cached = false;
    baked_.push_back(std::move(baked));
    return baked_.back().get();
  }
  return r.RenderedMesh();
}

}  // namespace engine::gl
