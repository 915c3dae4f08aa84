/*
 * Turns the template's parallel lists into maps keyed by kind and by fruit when the component
 * awakes, and gathers the mesh renderers when it starts. A list that is too short is logged and
 * leaves a null entry, so the remaining kinds are still filled.
 */
#include "game/core/glacette/GlacetteComponents.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

namespace {

template <class V>
V* At(const std::vector<V*>& list, size_t i, const char* what) {
  if (i < list.size()) return list[i];
  engine::Log::Error(std::string("GlacetteComponents: no entry ") + std::to_string(i) + " in " + what);
  return nullptr;
}

}  // namespace

void GlacetteComponents::Awake() {
  // Position in the lists, kept apart from k because the skipped kind has no entry: each kind
  // after it sits one place earlier than its enum value. The skipped kind gets no map entry
  // either.
  size_t i = 0;
  for (int32_t k = 0; k <= static_cast<int32_t>(GlacetteType::Sundae); ++k) {
    auto type = static_cast<GlacetteType>(k);
    if (type == GlacetteType::CustomGlacette) continue;  // drawn as a plain treat with its own model
    rootObjectsByGlacetteType[type] = At(glacettesRootObjects, i, "glacettesRootObjects");
    supportMeshRenderersByGlacetteType[type] = At(glacettesSupportMeshRenderers, i, "glacettesSupportMeshRenderers");
    meshRenderersByGlacetteType[type] = At(glacettesMeshRenderers, i, "glacettesMeshRenderers");
    meshFiltersByGlacetteType[type] = At(glacettesMeshFilters, i, "glacettesMeshFilters");
    supportMeshFiltersByGlacetteType[type] = At(glacettesSupportMeshFilters, i, "glacettesSupportMeshFilters");
    ++i;
  }
  for (int32_t k = 0; k < ContentKeyCount<Fruit>; ++k)
    objectsByFruit[static_cast<Fruit>(k)] = At(fruitObjects, static_cast<size_t>(k), "fruitObjects");
}

void GlacetteComponents::Start() { MeshRenderers = GetComponentsInChildren<engine::MeshRenderer>(true); }

}  // namespace Main::CoreModule
