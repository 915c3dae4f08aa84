#include "game/prefabs/CarrierPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>
#include <string>

#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/entities/carriers/CollectableCarriers.h"
#include "game/entities/carriers/ItemGroupSetUps.h"
#include "game/prefabs/EntityPrefabs.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Frame(0.35f, 0.55f, 0.8f);
const Color Belt(0.2f, 0.22f, 0.28f);
const Color Roller(0.85f, 0.88f, 0.92f);

constexpr float BeltHeight = 0.06f;
constexpr float BeltWidth = 0.9f;
constexpr int TrackMolds = 4;
constexpr int ItemsPerGroup = 10;
// The custom treat the custom-mold group shows, and the colour profiles the flex cones draw from.
constexpr int32_t DispensedCustomGlacette = 1;
constexpr int32_t FlexProfileFirst = 0, FlexProfileLast = 5;
// The track's belt crosses the whole runway in one row.
constexpr int TrackWidth = 6, TrackLength = 1;
// The dispenser's footprint is half the runway wide and covers its loop's lane; the groups sit so that
// the lane runs down the middle of that half.
constexpr int DispenserWidth = 3, DispenserLength = 10;
const Vector3 GroupsOrigin(2.6f, 0.0f, 4.5f);

// A hidden collectable from its own template under parent.
GameObject* Item(GameObject& parent, const std::string& kind) {
  GameObject* item = engine::Instantiate(EntitiesFolder + kind, &parent.transform());
  item->SetActive(false);
  return item;
}

// A flat strip of belt of the given size, centred at position, on parent.
void BeltStrip(GameObject& parent, const Vector3& position, float sizeX, float sizeZ) {
  Part(parent, "Belt", P::Box({sizeX, BeltHeight, sizeZ}), Belt, position + Vector3(0.0f, 0.5f * BeltHeight, 0.0f));
}

// The hub turns on the cell centre and unpacking moves it onto the corner, so the molds' looks circle
// the centre; the axle stands still on the root, where turning would not show.
void BuildMoldsRotator(GameObject& root) {
  auto* ring = root.AddComponent<CollectableMoldsRotator>();
  OnSurfaceCell(*ring);
  ring->rotationSpeed = 0.25f;
  Part(root, "Base", P::Cylinder(0.45f, 0.1f), Frame, CellCentre + Vector3(0.0f, 0.05f, 0.0f));
  Part(root, "Axle", P::Cylinder(0.15f, 0.8f), Roller, CellCentre + Vector3(0.0f, 0.4f, 0.0f));
  GameObject* hub = Child(root, "Hub", CellCentre);
  ring->contentTransform = &hub->transform();
  for (int i = 0; i < ring->maxMolds; ++i) ring->molds.push_back(&Item(*hub, "mold")->transform());
}

// A belt across the whole runway and beyond its edges; the molds ride it from their child order.
void BuildMoldsTrack(GameObject& root) {
  auto* track = root.AddComponent<MoldsTrack>();
  OnOwnRunwayFloor(root, *track, TrackWidth, TrackLength, true, true);
  const Vector3 centre(3.0f, 0.0f, 0.5f);
  BeltStrip(root, centre, MoldsTrack::BeltLength, BeltWidth);
  for (float x : {-0.5f, 0.5f})
    Part(root, "Roller", P::Cylinder(0.12f, BeltWidth), Roller,
         centre + Vector3(x * MoldsTrack::BeltLength, 0.06f, 0.0f), {90.0f, 0.0f, 0.0f});
  GameObject* container = Child(root, "Molds", centre);
  track->moldsContainer = &container->transform();
  for (int i = 0; i < TrackMolds; ++i) Item(*container, "mold")->SetActive(true);
}

// One hidden group of ItemsPerGroup items of a kind, shown items unless the group's set-up shows them.
GameObject* Group(GameObject& container, const char* name, const std::string& kind, bool shown = true) {
  GameObject* group = Child(container, name);
  for (int i = 0; i < ItemsPerGroup; ++i) Item(*group, kind)->SetActive(shown);
  group->SetActive(false);
  return group;
}

// The belt under the loop, on the root so that the groups are the container's only children: the
// straights beside the runway, the lane along it and the turns between. The items' looks stand on
// their cell's centre, half a cell off their place on the loop.
void DispenserBelt(GameObject& root, bool flipped) {
  const float a = flipped ? -0.2f : -3.0f, side = flipped ? -1.0f : 1.0f;
  const Vector3 origin = GroupsOrigin + CellCentre;
  for (float z : {5.0f, -5.0f}) BeltStrip(root, origin + Vector3(a - side * 10.0f, 0.0f, z), 20.0f, BeltWidth);
  BeltStrip(root, origin + Vector3(-1.6f, 0.0f, 0.0f), BeltWidth, 7.2f + 2.0f * BeltWidth);
  for (float z : {4.3f, -4.3f}) BeltStrip(root, origin + Vector3(a + side * 0.7f, 0.0f, z), 1.4f + BeltWidth, 1.4f);
}

void BuildItemsDispenser(GameObject& root, bool flipped) {
  auto* dispenser = root.AddComponent<ItemsDispenser>();
  OnOwnRunwayFloor(root, *dispenser, DispenserWidth, DispenserLength, !flipped, flipped);
  dispenser->isFlipped = flipped;
  DispenserBelt(root, flipped);
  GameObject* container = Child(root, "Groups", GroupsOrigin);
  dispenser->groupsContainer = &container->transform();
  Group(*container, "Molds", "mold");
  Group(*container, "CustomMolds", "custom-mold", false)->AddComponent<ItemsDispenserCustomGlacettes>()->glacetteID =
      DispensedCustomGlacette;
  Group(*container, "AlternatingCones", "ice-cream-cone")->AddComponent<ItemsDispenserIcecreamAlternate>();
  auto* flex = Group(*container, "RandomFlexCones", "flex-icecream-cone")->AddComponent<ItemsDispenserRandomFlex>();
  flex->fromInclusive = FlexProfileFirst;
  flex->toInclusive = FlexProfileLast;
  Group(*container, "Sundaes", "sundae");
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "molds-rotator", BuildMoldsRotator},
      {EntitiesFolder + "molds-track", BuildMoldsTrack},
      {EntitiesFolder + "items-dispenser", [](GameObject& r) { BuildItemsDispenser(r, false); }},
      {EntitiesFolder + "items-dispenser-flipped", [](GameObject& r) { BuildItemsDispenser(r, true); }},
  };
  return entries;
}

}  // namespace

void RegisterCarrierPrefabs() { Entries().Register(); }

const std::vector<std::string>& CarrierPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
