/*
 * Answers the shared tab's questions from the treat catalogue and the player's save, and colours
 * the treat that turns above the cells. ShowcaseGlacette stores the id, repaints the colour map
 * and hands the item to the preview; once the preview has a model, Colour gives it the treat's
 * mesh and the map. One map serves every treat shown, so a change of treat rewrites its pixels,
 * not the texture.
 */
#include "game/screens/StoreGlacettes.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/screens/ItemPreview.h"
#include "game/screens/Store.h"

namespace Main::UIModule {

using CoreModule::GlacettesDataDistributor;

void StoreGlacettes::Awake() { EnsureJuiceMap(); }

// A tab asked to show before it woke (its store still closed) makes the map then.
void StoreGlacettes::EnsureJuiceMap() {
  if (juiceMap) return;
  // One pixel wide because the colour changes only along the height; a setting of zero or less
  // still gives one row.
  juiceMap =
      std::make_shared<engine::Texture2D>(1, std::max(juiceMapResolution, 1), engine::TextureFormat::RGBA32, false);
  juiceMap->SetName("StoreJuiceMap");
  // Clamping keeps the top band from bleeding into the bottom one at the map's ends.
  juiceMap->SetWrapMode(engine::TextureWrapMode::Clamp);
}

ElementType StoreGlacettes::Kind() const { return ElementType::Glacette; }
int32_t StoreGlacettes::ItemsCount() const { return GlacettesDataDistributor::GlacettesCount(); }
int32_t StoreGlacettes::EquippedId() const { return CoreModule::PlayerInfo::GlacetteID(); }
std::vector<int32_t> StoreGlacettes::OwnedIds() const { return CoreModule::PlayerInfo::UnlockedGlacettes(); }
bool StoreGlacettes::IsWaiting(int32_t id) const { return GlacettesDataDistributor::IsGlacetteReadyToUnlockByRV(id); }

void StoreGlacettes::ShowcaseGlacette(int32_t id) {
  showcasedId_ = id;
  if (const CoreModule::GlacetteData* data = GlacettesDataDistributor::GetGlacetteData(id)) {
    const std::vector<engine::Color>& colors = data->DisplayColors();
    UpdateJuiceMap(colors, ItemPreview::EqualLevels(colors.size()));
  }
  if (!preview) return;
  // The model may be made only when the preview is next enabled, so it is coloured then.
  preview->onModelMade = [this](engine::GameObject& model) { Colour(model); };
  // The callback is already set here, so a model made during this call is coloured too.
  preview->Show({CoreModule::ItemType::Glacette, id});
}

void StoreGlacettes::Colour(engine::GameObject& model) {
  // Cleared first, so that a model without treat data or components leaves both getters null
  // instead of pointing into the previous model.
  mainShowcaseMeshFilter = nullptr;
  mainShowcaseMeshRenderer = nullptr;
  const CoreModule::GlacetteData* data = GlacettesDataDistributor::GetGlacetteData(showcasedId_);
  auto* glacette = model.GetComponent<CoreModule::Glacette>();
  CoreModule::GlacetteComponents* components = glacette ? glacette->GlacetteComponents() : nullptr;
  if (!data || !components) return;
  mainShowcaseMeshFilter = components->GetGlacetteMeshFilter(CoreModule::GlacetteType::Glacette);
  mainShowcaseMeshRenderer = components->GetGlacetteMeshRenderer(CoreModule::GlacetteType::Glacette);
  if (!mainShowcaseMeshFilter || !mainShowcaseMeshRenderer) return;
  const std::shared_ptr<engine::Mesh>& mesh = data->GlacetteMesh();
  // Treat data without a mesh leaves the model's own mesh in place, and the height limits below
  // are then left alone too.
  if (mesh) mainShowcaseMeshFilter->SetSharedMesh(mesh);
  std::shared_ptr<engine::Material> material = mainShowcaseMeshRenderer->material();
  if (!material) return;
  if (mesh) {
    // The limits come from the mesh itself: one reaching from y -0.5 to 1.5 gives _YMin -0.5 and
    // _YMax 1.5.
    material->SetFloat("_YMax", mesh->bounds().max().y);
    material->SetFloat("_YMin", mesh->bounds().min().y);
  }
  EnsureJuiceMap();
  material->SetTexture("_JuiceMap", juiceMap);
}

void StoreGlacettes::UpdateJuiceMap(const std::vector<engine::Color>& colors, const std::vector<float>& levels) {
  EnsureJuiceMap();
  // Uses the texture's real height rather than juiceMapResolution, which may have been changed
  // since the map was made.
  juiceMap->SetPixels(ItemPreview::JuiceMapColors(colors, levels, juiceMap->height()));
  juiceMap->Apply(false);
}

}  // namespace Main::UIModule
