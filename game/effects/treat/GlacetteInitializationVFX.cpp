/*
 * Dresses a treat once it reports itself initialised: the root object of its kind is shown, kinds
 * whose look depends on data get their meshes or colour map, and mesh extents go into the
 * materials. The order matters, because SetBoundsProperties reads whichever mesh the filter holds
 * at that moment, so each mesh swap comes before the bounds of that filter. The "_YMax" written
 * here is read back by the ruin helpers to work out how far a mould sinks.
 */
#include "game/effects/treat/GlacetteInitializationVFX.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/entities/stations/Dispensers.h"

namespace Main::CoreModule {

void GlacetteInitializationVFX::SetBoundsProperties(engine::MeshRenderer* renderer, const engine::MeshFilter* filter) {
  if (!renderer || !filter || !filter->sharedMesh()) return;
  auto material = renderer->material();
  if (!material) return;
  const engine::Bounds& box = filter->sharedMesh()->bounds();
  material->SetFloat("_YMax", box.max().y);
  material->SetFloat("_YMin", box.min().y);
  material->SetFloat("_XMax", box.max().x);
  material->SetFloat("_XMin", box.min().x);
}

void GlacetteInitializationVFX::OnInitialized() {
  if (!glacette || !components) return;
  const GlacetteType kind = glacette->Type();
  if (engine::GameObject* root = components->GetGlacetteRootObject(kind)) root->SetActive(true);

  engine::MeshRenderer* mainRenderer = components->GetGlacetteMeshRenderer(kind);
  engine::MeshFilter* mainFilter = components->GetGlacetteMeshFilter(kind);
  engine::MeshRenderer* supportRenderer = components->GetGlacetteSupportMeshRenderer(kind);
  engine::MeshFilter* supportFilter = components->GetGlacetteSupportMeshFilter(kind);

  if (kind == GlacetteType::FlexIceCream) {
    const ColorProfile* profile = glacette->FlexIceCreamColorProfile();
    // Without a profile the list is empty and a mesh for zero scoops is requested; a null result
    // leaves the filter's present mesh in place.
    const std::vector<engine::Color> colors = profile ? profile->Colors() : std::vector<engine::Color>{};
    if (mainFilter)
      if (auto mesh = GameContentDistributor::GetFlexIcecreamMesh(static_cast<int32_t>(colors.size())))
        mainFilter->SetSharedMesh(std::move(mesh));
    // The material holds the only reference, so the map of an earlier initialisation goes with its replacement.
    if (mainRenderer)
      if (auto material = mainRenderer->material())
        material->SetTexture("_ColorMap", GameContentDistributor::MakeFlexIcecreamColorMap(colors));
  }

  if (kind == GlacetteType::Glacette) {
    if (const CoreModule::GlacetteData* data = glacette->GlacetteData()) {
      if (engine::MeshFilter* mold = components->MoldMeshFilter()) mold->SetSharedMesh(data->MoldMesh());
      if (engine::MeshFilter* juice = components->JuiceMeshFilter()) juice->SetSharedMesh(data->LiquidMesh());
      // Must follow the liquid mesh swap above, or the juice material would keep the extent of the
      // former mesh.
      SetBoundsProperties(components->JuiceMeshRenderer(), components->JuiceMeshFilter());
      if (mainFilter) mainFilter->SetSharedMesh(data->GlacetteMesh());
    }
    // Goes through the shared materials, unlike the other writes here, which use the renderer's
    // own material.
    if (engine::MeshRenderer* mold = components->MoldMeshRenderer())
      for (const auto& material : mold->sharedMaterials())
        if (material) material->SetShaderPassEnabled("ShadowCaster", true);
  }

  // Placed after both kind branches because either may have replaced the main mesh. A kind without
  // a support part passes null, which is ignored.
  SetBoundsProperties(mainRenderer, mainFilter);
  SetBoundsProperties(supportRenderer, supportFilter);

  if (kind == GlacetteType::FrozenYogurt)
    if (engine::MeshRenderer* yogurt = components->FrozenYogurtMeshRenderer())
      if (auto material = yogurt->material())
        material->SetColor("_BaseColor", FrozenYogurtDispenser::GetFrozenYogurtColor(glacette->FrozenYogurt()));
}

}  // namespace Main::CoreModule
