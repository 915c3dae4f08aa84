/*
 * Builds the runway floor pieces and ties the templates of all the level entities together. The
 * builders here share Common for the grid and railing settings and RunwaySlab for the floor, and
 * Entries pairs each one with its path. RegisterEntityPrefabs registers the entity kinds, then
 * this table, then the other groups, in an order that puts held templates before their holders.
 * EntityPrefabPaths gathers the matching paths, and its list of groups is kept by hand beside the
 * registration calls.
 */
#include "game/prefabs/EntityPrefabs.h"

#include <functional>
#include <memory>

#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/PhysicsLayers.h"
#include "game/effects/GoldMaterialRemapper.h"
#include "game/entities/EntityKinds.h"
#include "game/entities/runway/RunwayPieces.h"
#include "game/prefabs/CarrierPrefabs.h"
#include "game/prefabs/ChannelPrefabs.h"
#include "game/prefabs/CollectablePrefabs.h"
#include "game/prefabs/DecorStationPrefabs.h"
#include "game/prefabs/FinishPrefabs.h"
#include "game/prefabs/FinishingStationPrefabs.h"
#include "game/prefabs/LeverPrefabs.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/prefabs/PickupPrefabs.h"
#include "game/prefabs/PinataPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/RunwayLook.h"
#include "game/prefabs/StationPrefabs.h"
#include "game/prefabs/TemplateKit.h"

namespace Main::Prefabs {

namespace {

using engine::GameObject;
using namespace Main::CoreModule;

constexpr float EdgeThickness = 0.35f;

// Settings shared by the runway pieces: width is in grid cells across the track, and each piece
// takes one cell along it until it is expanded.
void Common(GameObject& root, Entity& e, int width, bool left, bool right) {
  root.SetLayer(CoreModule::PhysicsLayers::Runway);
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
  // The slab is placed by its centre, so x = 3 and z = 0.5 make it cover 0 to 6 across and 0 to 1
  // along. The piece's origin is thus its near left corner.
  RunwaySlab(root, "Body", 3.0f, 0.5f, 6.0f, 1.0f);
}

void BuildRunwayHalf(GameObject& root, bool flipped) {
  auto* e = root.AddComponent<RunwayHalf>();
  // The railing goes on the outer side: left for the left half, right for the flipped one. The
  // side towards the middle of the track stays open.
  Common(root, *e, 3, !flipped, flipped);
  e->isFlipped = flipped;
  RunwaySlab(root, "Body", 1.5f, 0.5f, 3.0f, 1.0f);
}

// Entry and exit transitions are full width and half a cell long; the middle section is one unit long
// under centerTransform, which the piece scales to the length.
template <class T>
void BuildSectioned(GameObject& root, bool flipped, const std::function<void(GameObject& center)>& middle) {
  auto* e = root.AddComponent<T>();
  Common(root, *e, 6, true, true);
  e->isFlipped = flipped;
  // Covers z from 0 to 0.5. The exit's slab covers 0.5 to 1, so at rest the two transitions meet
  // and fill the one cell between them.
  RunwaySlab(root, "TransitionIn", 3.0f, 0.25f, 6.0f, 0.5f);
  GameObject* center = Child(root, "Center", {3.0f, 0.0f, 0.5f});
  // The middle starts with no length, since the transitions already fill the cell. Its slabs are
  // centred on this object's origin, so scaling along z grows them equally both ways.
  center->transform().SetLocalScale({1.0f, 1.0f, 0.0f});
  middle(*center);
  GameObject* out = Child(root, "TransitionOut", {3.0f, 0.0f, 0.75f});
  RunwaySlab(*out, "Body", 0.0f, 0.0f, 6.0f, 0.5f);
  // The piece needs both pointers to stretch: the middle to scale it, and the exit as a separate
  // object that can be moved along.
  e->centerTransform = &center->transform();
  e->transitionOutTransform = &out->transform();
}

// The table is built on the first call and shared by registration and the path list, so a piece
// added here reaches both.
const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "runway", BuildRunway},
      {EntitiesFolder + "runway-half", [](GameObject& r) { BuildRunwayHalf(r, false); }},
      {EntitiesFolder + "runway-half-flipped", [](GameObject& r) { BuildRunwayHalf(r, true); }},
      // The narrow side keeps the left half of the track; the flipped variant keeps the right half.
      {EntitiesFolder + "runway-narrow-side",
       [](GameObject& r) {
         // x counts from the centre object, which stands at 3 across the track: -1.5 with width 3
         // covers 0 to 3, and the flipped +1.5 covers 3 to 6.
         BuildSectioned<RunwayNarrowSide>(r, false,
                                          [](GameObject& c) { RunwaySlab(c, "Body", -1.5f, 0.0f, 3.0f, 1.0f); });
       }},
      {EntitiesFolder + "runway-narrow-side-flipped",
       [](GameObject& r) {
         BuildSectioned<RunwayNarrowSide>(r, true,
                                          [](GameObject& c) { RunwaySlab(c, "Body", 1.5f, 0.0f, 3.0f, 1.0f); });
       }},
      {EntitiesFolder + "runway-narrow-center",
       [](GameObject& r) {
         // Two cells wide around the middle, so it covers 2 to 4 across the track.
         BuildSectioned<RunwayNarrowCenter>(r, false,
                                            [](GameObject& c) { RunwaySlab(c, "Body", 0.0f, 0.0f, 2.0f, 1.0f); });
       }},
      {EntitiesFolder + "runway-center-hole",
       [](GameObject& r) {
         BuildSectioned<RunwayCenterHole>(r, false, [](GameObject& c) {
           // The slabs cover 0 to 2 and 4 to 6 across the track, which leaves a hole from 2 to 4.
           RunwaySlab(c, "Left", -2.0f, 0.0f, 2.0f, 1.0f);
           RunwaySlab(c, "Right", 2.0f, 0.0f, 2.0f, 1.0f);
         });
       }},
  };
  return entries;
}

}  // namespace

GameObject* RunwaySlab(GameObject& parent, const char* name, float x, float z, float width, float length) {
  engine::MeshRenderer* body = FloorSlab(parent, name, x, z, width, length, RunwayLook::BodyMaterial());
  GameObject& slab = body->gameObject();
  auto* gold = slab.AddComponent<GoldMaterialRemapper>();
  gold->meshRenderer = body;
  // One entry for the body's single material. The edge is a separate renderer without a remapper,
  // so it keeps its look when the body turns gold.
  gold->materials = {RunwayLook::GoldBodyMaterial()};
  // Half of both thicknesses below the slab's centre, the edge's top meets the slab's underside
  // without gap or overlap, whatever the two values are. As a child of the slab it also moves and
  // stretches with it.
  MeshChild(slab, "Edge", engine::Primitives::Box({width, EdgeThickness, length}), RunwayLook::EdgeMaterial(),
            {0.0f, -0.5f * (SlabThickness + EdgeThickness), 0.0f});
  return &slab;
}

// A template that holds another has to be registered after it, so place a new call below the
// groups it draws on. A new group of entities also needs its paths added in EntityPrefabPaths.
void RegisterEntityPrefabs() {
  CoreModule::RegisterEntityKinds();  // the templates are those of the registered kinds
  Entries().Register();
  RegisterCollectablePrefabs();
  RegisterCarrierPrefabs();  // after the collectables they carry
  RegisterPickupPrefabs();
  RegisterObstaclePrefabs();  // after the coin, which every spike holds
  RegisterPinataPrefabs();    // after the coin, which the golden one holds
  RegisterFinishPrefabs();
  RegisterStationPrefabs();
  RegisterFinishingStationPrefabs();
  RegisterDecorStationPrefabs();
  RegisterChannelPrefabs();  // after the mold and the power-up dispenser, which they hold
  RegisterLeverPrefabs();
}

// The list is put together on the first call, and later calls return the same vector. Groups made
// up of entities are appended whole; the mixed ones are filtered by folder, so
// "Prefabs/Core/Entities/topping-dispenser" is kept while a stream under
// "Prefabs/Core/ToppingsParticles/Chute/" is dropped.
const std::vector<std::string>& EntityPrefabPaths() {
  static const std::vector<std::string> paths = [] {
    // A copy, so appending the other groups leaves the runway table's own list unchanged.
    std::vector<std::string> out = Entries().paths();
    out.insert(out.end(), CollectablePrefabPaths().begin(), CollectablePrefabPaths().end());
    out.insert(out.end(), ObstaclePrefabPaths().begin(), ObstaclePrefabPaths().end());
    out.insert(out.end(), ChannelPrefabPaths().begin(), ChannelPrefabPaths().end());
    out.insert(out.end(), LeverPrefabPaths().begin(), LeverPrefabPaths().end());
    out.insert(out.end(), CarrierPrefabPaths().begin(), CarrierPrefabPaths().end());
    out.insert(out.end(), PinataPrefabPaths().begin(), PinataPrefabPaths().end());
    // The pickup, finish and station files also hold effects and parts, which are no entities.
    for (const auto* list : {&PickupPrefabPaths(), &FinishPrefabPaths(), &StationPrefabPaths(),
                             &FinishingStationPrefabPaths(), &DecorStationPrefabPaths()})
      for (const std::string& path : *list)
        if (path.starts_with(EntitiesFolder)) out.push_back(path);
    return out;
  }();
  return paths;
}

}  // namespace Main::Prefabs
