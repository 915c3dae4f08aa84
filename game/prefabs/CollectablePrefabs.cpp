#include "game/prefabs/CollectablePrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/catalogue/ContentArt.h"
#include "game/effects/TreatShader.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/stations/Dispensers.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Wafer(0.85f, 0.6f, 0.3f);
const Color Cream(1.0f, 0.95f, 0.8f);
const Color ArrowYellow(1.0f, 0.85f, 0.1f);

// The kind's component on a surface cell, with a trigger column tall enough for the treats the
// hand carries above the runway (their kinematic bodies make the contact count).
template <class T>
T* Collectable(GameObject& root) {
  auto* e = root.AddComponent<T>();
  OnSurfaceCell(*e);
  Trigger(root, {0.5f, 1.5f, 0.5f}, {0.8f, 3.0f, 0.8f});
  return e;
}

// A downward arrow hovering over the cell centre, hidden until a tutorial level shows it.
GameObject* Arrow(GameObject& root) {
  GameObject* arrow = Child(root, "Arrow", CellCentre + Vector3(0.0f, 1.3f, 0.0f));
  Part(*arrow, "Shaft", P::Cylinder(0.07f, 0.4f, 12), ArrowYellow, {0.0f, 0.35f, 0.0f}, {}, "Unlit");
  Part(*arrow, "Head", P::Cone(0.18f, 0.3f, 16), ArrowYellow, {}, {180.0f, 0.0f, 0.0f}, "Unlit");
  arrow->SetActive(false);
  return arrow;
}

// Wafer with its point down, standing on the runway.
void WaferCone(GameObject& parent, float radius, float height) {
  Part(parent, "Wafer", P::Cone(radius, height), Wafer, {0.0f, 0.5f * height, 0.0f}, {180.0f, 0.0f, 0.0f});
}

template <class T>
void BuildMold(GameObject& root) {
  auto* mold = Collectable<T>(root);
  // Lies on its back; the mesh comes from the treat model when the mold wakes.
  GameObject* look = Child(root, "Mold", {0.5f, 0.1f, 0.5f}, {90.0f, 0.0f, 0.0f}, 0.35f);
  look->AddComponent<engine::MeshFilter>();
  auto material = ColorMaterial(Color(0.55f, 0.85f, 1.0f, 0.6f));
  // A see-through material casts no shadow by default; the mold switches it on when it wakes.
  material->SetShaderPassEnabled("ShadowCaster", false);
  look->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  mold->arrow = Arrow(root);
}

void BuildIceCreamCone(GameObject& root) {
  auto* cone = Collectable<CollectableIceCreamCone>(root);
  GameObject* look = Child(root, "Cone", CellCentre);
  GameObject* rank1 = Child(*look, "Rank1");
  WaferCone(*rank1, 0.16f, 0.5f);
  Part(*rank1, "Scoop", P::Sphere(0.19f), Cream, {0.0f, 0.58f, 0.0f});
  GameObject* rank2 = Child(*look, "Rank2");
  WaferCone(*rank2, 0.17f, 0.5f);
  Part(*rank2, "Scoop", P::Sphere(0.2f), Color(1.0f, 0.7f, 0.85f), {0.0f, 0.58f, 0.0f});
  Part(*rank2, "TopScoop", P::Sphere(0.17f), Cream, {0.0f, 0.86f, 0.0f});
  rank1->SetActive(false);
  rank2->SetActive(false);
  cone->coneObjects = {rank1, rank2};
  cone->arrows = {Arrow(root)};
}

void BuildFlexIceCreamCone(GameObject& root) {
  auto* flex = Collectable<CollectableFlexIceCreamCone>(root);
  // Built at the treat's own size and shrunk, so the scoop meshes of the catalogue fit as they are.
  GameObject* look = Child(root, "FlexCone", CellCentre, {}, 0.3f);
  WaferCone(*look, 0.5f, 1.5f);
  engine::MeshRenderer* iceCream = Part(*look, "IceCream", ContentArt::Mesh("flex-icecream-1"), Color::white,
                                        {0.0f, 1.95f, 0.0f}, {}, TreatShaderName);
  flex->meshRenderer = iceCream;
  flex->meshFilter = FilterOf(*iceCream);
}

void BuildFrozenYogurt(GameObject& root) {
  auto* yogurt = Collectable<CollectableFrozenYogurt>(root);
  GameObject* look = Child(root, "FrozenYogurt", CellCentre);
  Part(*look, "Cup", P::Cylinder(0.22f, 0.3f), Color(0.95f, 0.95f, 0.95f), {0.0f, 0.15f, 0.0f});
  engine::MeshRenderer* swirl = Part(*look, "Yogurt", P::Cone(0.22f, 0.4f), Color::white, {0.0f, 0.5f, 0.0f});
  swirl->sharedMaterial()->SetColor("_BaseColor", FrozenYogurtDispenser::StrawberriesColor);
  yogurt->meshRenderer = swirl;
  yogurt->arrow = Arrow(root);
}

void BuildSundae(GameObject& root) {
  auto* sundae = Collectable<CollectableSundae>(root);
  GameObject* look = Child(root, "Sundae", CellCentre);
  Part(*look, "Cup", P::Cylinder(0.25f, 0.25f), Color(0.6f, 0.95f, 0.9f, 0.7f), {0.0f, 0.125f, 0.0f});
  Part(*look, "Scoops", P::Sphere(0.24f), Cream, {0.0f, 0.38f, 0.0f});
  Part(*look, "Cherry", P::Sphere(0.07f), Color(0.85f, 0.05f, 0.1f), {0.0f, 0.66f, 0.0f});
  sundae->meshTransform = &look->transform();
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "mold", BuildMold<CollectableMold>},
      {EntitiesFolder + "custom-mold", BuildMold<CustomCollectableMold>},
      {EntitiesFolder + "ice-cream-cone", BuildIceCreamCone},
      {EntitiesFolder + "flex-icecream-cone", BuildFlexIceCreamCone},
      {EntitiesFolder + "sundae", BuildSundae},
      {EntitiesFolder + "frozen-yogurt", BuildFrozenYogurt},
  };
  return entries;
}

}  // namespace

void RegisterCollectablePrefabs() { Entries().Register(); }

const std::vector<std::string>& CollectablePrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
