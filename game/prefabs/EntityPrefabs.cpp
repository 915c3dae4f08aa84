#include "game/prefabs/EntityPrefabs.h"

#include <functional>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/PhysicsLayers.h"
#include "game/effects/GoldMaterialRemapper.h"
#include "game/entities/EntityKinds.h"
#include "game/entities/runway/RunwayPieces.h"
#include "game/prefabs/CollectablePrefabs.h"
#include "game/prefabs/FinishPrefabs.h"
#include "game/prefabs/PickupPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/RunwayLook.h"

namespace Main::Prefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;

constexpr float SlabThickness = 0.5f;
const std::string Root = "Prefabs/Core/Entities/";

constexpr float EdgeThickness = 0.35f;

// A floor slab of the given width and length whose top face is at y = 0, centred at (x, z) of parent,
// with a solid collider on the runway layer and the zone's edge band below its surface.
GameObject* Slab(GameObject& parent, const char* name, float x, float z, float width, float length) {
  GameObject* slab = GameObject::Create(name, &parent.transform());
  slab->transform().SetLocalPosition({x, -0.5f * SlabThickness, z});
  slab->SetLayer(PhysicsLayers::Runway);
  Vector3 size{width, SlabThickness, length};
  slab->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box(size));
  auto* renderer = slab->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(RunwayLook::BodyMaterial());
  slab->AddComponent<engine::BoxCollider>()->SetSize(size);
  auto* gold = slab->AddComponent<GoldMaterialRemapper>();
  gold->meshRenderer = renderer;
  gold->materials = {RunwayLook::GoldBodyMaterial()};
  GameObject* edge = GameObject::Create("Edge", &slab->transform());
  edge->transform().SetLocalPosition({0.0f, -0.5f * (SlabThickness + EdgeThickness), 0.0f});
  edge->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Box({width, EdgeThickness, length}));
  edge->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(RunwayLook::EdgeMaterial());
  return slab;
}

void Common(GameObject& root, Entity& e, int width, bool left, bool right) {
  root.SetLayer(PhysicsLayers::Runway);
  e.mapLayer = MapLayer::RunwayLayer;
  e.isExpandable = true;
  e.gridSize = {width, 1};
  e.leftRailingsEnabled = left;
  e.rightRailingsEnabled = right;
}

// One cell long at rest; the piece's own scale stretches it to its length.
void BuildRunway(GameObject& root) {
  auto* e = root.AddComponent<Runway>();
  Common(root, *e, 6, true, true);
  Slab(root, "Body", 3.0f, 0.5f, 6.0f, 1.0f);
}

void BuildRunwayHalf(GameObject& root, bool flipped) {
  auto* e = root.AddComponent<RunwayHalf>();
  Common(root, *e, 3, !flipped, flipped);
  e->isFlipped = flipped;
  Slab(root, "Body", 1.5f, 0.5f, 3.0f, 1.0f);
}

// Entry and exit transitions are full width and half a cell long; the middle section is one unit long
// under centerTransform, which the piece scales to the length.
template <class T>
void BuildSectioned(GameObject& root, bool flipped, const std::function<void(GameObject& center)>& middle) {
  auto* e = root.AddComponent<T>();
  Common(root, *e, 6, true, true);
  e->isFlipped = flipped;
  Slab(root, "TransitionIn", 3.0f, 0.25f, 6.0f, 0.5f);
  GameObject* center = GameObject::Create("Center", &root.transform());
  center->transform().SetLocalPosition({3.0f, 0.0f, 0.5f});
  center->transform().SetLocalScale({1.0f, 1.0f, 0.0f});
  middle(*center);
  GameObject* out = GameObject::Create("TransitionOut", &root.transform());
  out->transform().SetLocalPosition({3.0f, 0.0f, 0.75f});
  Slab(*out, "Body", 0.0f, 0.0f, 6.0f, 0.5f);
  e->centerTransform = &center->transform();
  e->transitionOutTransform = &out->transform();
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {Root + "runway", BuildRunway},
      {Root + "runway-half", [](GameObject& r) { BuildRunwayHalf(r, false); }},
      {Root + "runway-half-flipped", [](GameObject& r) { BuildRunwayHalf(r, true); }},
      // The narrow side keeps the left half of the track; the flipped variant keeps the right half.
      {Root + "runway-narrow-side",
       [](GameObject& r) {
         BuildSectioned<RunwayNarrowSide>(r, false, [](GameObject& c) { Slab(c, "Body", -1.5f, 0.0f, 3.0f, 1.0f); });
       }},
      {Root + "runway-narrow-side-flipped",
       [](GameObject& r) {
         BuildSectioned<RunwayNarrowSide>(r, true, [](GameObject& c) { Slab(c, "Body", 1.5f, 0.0f, 3.0f, 1.0f); });
       }},
      {Root + "runway-narrow-center",
       [](GameObject& r) {
         BuildSectioned<RunwayNarrowCenter>(r, false, [](GameObject& c) { Slab(c, "Body", 0.0f, 0.0f, 2.0f, 1.0f); });
       }},
      {Root + "runway-center-hole",
       [](GameObject& r) {
         BuildSectioned<RunwayCenterHole>(r, false, [](GameObject& c) {
           Slab(c, "Left", -2.0f, 0.0f, 2.0f, 1.0f);
           Slab(c, "Right", 2.0f, 0.0f, 2.0f, 1.0f);
         });
       }},
  };
  return entries;
}

}  // namespace

void RegisterEntityPrefabs() {
  CoreModule::RegisterEntityKinds();  // the templates are those of the registered kinds
  RegisterTable(Entries());
  RegisterCollectablePrefabs();
  RegisterPickupPrefabs();
  RegisterFinishPrefabs();
}

const std::vector<std::string>& EntityPrefabPaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out = PathsOf(Entries());
    out.insert(out.end(), CollectablePrefabPaths().begin(), CollectablePrefabPaths().end());
    // The pickup and finish files also hold effects and parts, which are no entities.
    for (const auto* list : {&PickupPrefabPaths(), &FinishPrefabPaths()})
      for (const std::string& path : *list)
        if (path.starts_with(Root)) out.push_back(path);
    return out;
  }();
  return paths;
}

}  // namespace Main::Prefabs
