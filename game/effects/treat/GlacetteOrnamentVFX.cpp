/*
 * Creates the ornament's prefab under the treat's anchor, tints it if it is a hard candy, then
 * moves the anchor to the height for the treat's kind. Moving the anchor carries the ornament with
 * it, so the prefab needs no placement of its own.
 */
#include "game/effects/treat/GlacetteOrnamentVFX.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/entities/stations/DecorStations.h"

namespace Main::CoreModule {

float GlacetteOrnamentVFX::AnchorHeight(GlacetteType type, int scoops) {
  switch (type) {
    case GlacetteType::Glacette: return 2.65f;
    case GlacetteType::IceCreamConeRank1: return 1.94f;
    case GlacetteType::IceCreamConeRank2: return 2.75f;
    // The first scoop adds nothing and the tenth reaches the cap: one scoop gives 2.15, four give
    // 2.15 + 5.6 * 3 / 9 = 4.02, and ten or more give 7.75.
    case GlacetteType::FlexIceCream: return 2.15f + 5.6f * std::min(static_cast<float>(scoops - 1) / 9.0f, 1.0f);
    case GlacetteType::FrozenYogurt: return 0.9399998f;
    case GlacetteType::CustomGlacette: return 0.0f;
    case GlacetteType::Sundae: return 3.341f;
  }
  return 0.0f;
}

void GlacetteOrnamentVFX::OnOrnamentInserted(Ornament ornament) {
  const OrnamentData* data = OrnamentsDataDistributor::GetOrnamentData(ornament);
  engine::Transform* anchor = components->OrnamentAnchor();
  if (!data || !data->Prefab() || !anchor) return;
  engine::GameObject* instance = engine::Instantiate(*data->Prefab(), anchor);
  // The event carries only the ornament's kind, so the candy's colour is taken from the inserter's
  // latest insertion.
  if (data->Ornament() == Ornament::HardCandy) {
    if (auto* renderer = instance->GetComponentInChildren<engine::MeshRenderer>())
      renderer->material()->SetColor("_BaseColor", OrnamentInserter::LastHardCandyInsertedColor());
  }
  const ColorProfile* profile = glacette->FlexIceCreamColorProfile();
  // A treat without a profile counts as one scoop; the number matters only for a flex ice cream.
  const int scoops = profile ? static_cast<int>(profile->Colors().size()) : 1;
  anchor->SetLocalPosition({0.0f, AnchorHeight(glacette->Type(), scoops), 0.0f});
  anchor->SetLocalRotation(engine::Quaternion::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::Vector3::up));
}

}  // namespace Main::CoreModule
