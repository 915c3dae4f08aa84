#include "game/prefabs/DecorStationPrefabs.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/entities/stations/DecorStations.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Frame(0.96f, 0.92f, 0.86f);
const Color Trim(1.0f, 0.62f, 0.7f);
const Color Wood(0.72f, 0.5f, 0.32f);
const Color Blade(0.82f, 0.85f, 0.9f);
// The treats ride from about 1.4 to 3 above the runway: the gantry's bar passes above them and the
// trigger column reaches from the floor to the bar.
constexpr float BarHeight = 3.9f;
constexpr float PostSpread = 0.62f;
constexpr float LabelHeight = 4.5f;
constexpr float LabelSize = 0.08f;
constexpr int PipeHeads = 3;
constexpr int CarouselSlots = 12;
constexpr float CarouselRadius = 0.45f;
constexpr int PipePictureParticles = 60;

// The station's component over one half of the runway, its trigger column, a gantry over the middle of
// the half and a label above it facing the runner. Mirrored, it takes the right half.
template <class T>
T* Gantry(GameObject& root, bool flipped, engine::TextMesh** label = nullptr) {
  T* e = HalfStation<T>(root, flipped);
  for (float side : {-1.0f, 1.0f})
    Part(root, "Post", P::Cylinder(0.05f, BarHeight, 10), Frame,
         HalfStationCentre + Vector3(side * PostSpread, 0.5f * BarHeight, 0.0f));
  Part(root, "Bar", P::RoundedBox({2.0f * PostSpread + 0.2f, 0.14f, 0.22f}, 0.05f), Trim,
       HalfStationCentre + Vector3(0.0f, BarHeight, 0.0f));
  if (label) {
    *label = Label(root, HalfStationCentre + Vector3(0.0f, LabelHeight, 0.0f), LabelSize);
  }
  return e;
}

// ---- Topping particles ----------------------------------------------------------------------------

engine::MinMaxGradient ToppingColor(Topping topping) {
  if (const ToppingData* data = ToppingsDataDistributor::GetToppingData(topping))
    return engine::MinMaxGradient(data->Color());
  return engine::MinMaxGradient(Color::white);
}

// Pieces of the topping in its own mesh when the catalogue gives one.
engine::ParticleSystemRenderer* ToppingRenderer(GameObject& go, Topping topping) {
  auto* renderer = go.AddComponent<engine::ParticleSystemRenderer>();
  if (const ToppingData* data = ToppingsDataDistributor::GetToppingData(topping); data && data->Mesh())
    renderer->SetMesh(data->Mesh());
  return renderer;
}

// A steady fall of pieces from the hopper's mouth onto the treats below.
void BuildChute(GameObject& root, Topping topping) {
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = true;
  main.startLifetime = engine::MinMaxCurve(0.5f, 0.7f);
  main.startSpeed = engine::MinMaxCurve(0.3f, 0.6f);
  main.startSize = engine::MinMaxCurve(0.04f, 0.08f);
  main.startColor = ToppingColor(topping);
  main.gravityModifier = engine::MinMaxCurve(1.0f);
  main.maxParticles = 80;
  ps->emission().rateOverTime = engine::MinMaxCurve(60.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = 0.12f;
  ToppingRenderer(root, topping);
}

// A spray of pieces along the head's -y, already emitted so the station can freeze it into its
// "Picture" mesh the moment it is placed.
void BuildPipe(GameObject& root, Topping topping) {
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = false;
  main.playOnAwake = false;
  main.startLifetime = engine::MinMaxCurve(10.0f);
  main.startSpeed = engine::MinMaxCurve(0.0f);
  main.startSize = engine::MinMaxCurve(0.05f, 0.09f);
  main.startColor = ToppingColor(topping);
  main.maxParticles = PipePictureParticles;
  ps->shape().shapeType = engine::ParticleSystemShapeType::Box;
  ps->shape().scale = {0.2f, 2.6f, 0.2f};
  ToppingRenderer(root, topping);
  ps->Emit(PipePictureParticles);
  MeshChild(root, "Picture", std::make_shared<engine::Mesh>(), ColorMaterial(Color::white, "Unlit"));
}

// ---- Stations -------------------------------------------------------------------------------------

void BuildToppingDispenser(GameObject& root, bool flipped) {
  engine::TextMesh* label = nullptr;
  auto* d = Gantry<ToppingDispenser>(root, flipped, &label);
  d->textMesh = label;
  GameObject* hopper = Child(root, "Hopper", HalfStationCentre + Vector3(0.0f, BarHeight - 0.2f, 0.0f));
  Part(*hopper, "Funnel", P::Cone(0.3f, 0.45f), Frame, {}, {180.0f, 0.0f, 0.0f});
  Part(*hopper, "Rim", P::Torus(0.3f, 0.04f), Trim, {0.0f, 0.22f, 0.0f});
  d->chuteParticlesAnchor = &Child(*hopper, "ChuteAnchor", {0.0f, -0.3f, 0.0f})->transform();

  // The pipes hang upside down from the bar's outer end: from -90 to -160 degrees each head turns its
  // spray from across the half to straight down onto it.
  const float side = OuterSide(flipped);
  GameObject* pipes =
      Child(root, "Pipes", HalfStationCentre + Vector3(side * (PostSpread + 0.5f), BarHeight - 0.3f, 0.0f),
            {0.0f, flipped ? 180.0f : 0.0f, 180.0f});
  for (int i = 0; i < PipeHeads; ++i) {
    // The nozzle stands beside its head: the head's first mesh filter must be its pipe particles'.
    const Vector3 at(0.0f, 0.0f, -0.25f + 0.25f * static_cast<float>(i));
    Part(*pipes, "Nozzle", P::Cylinder(0.06f, 0.22f, 10), Trim, at + Vector3(0.0f, -0.1f, 0.0f));
    GameObject* head = Child(*pipes, "PipeHead", at);
    d->particlesRotators.push_back(&head->transform());
  }
}

void BuildFruitsKitchen(GameObject& root, bool flipped) {
  engine::TextMesh* label = nullptr;
  auto* k = Gantry<FruitsKitchen>(root, flipped, &label);
  k->textMesh = label;
  // A chop is a quick fall and a slower lift.
  k->knifeAnimation = {{0.0f, 0.0f}, {0.25f, 1.0f}, {1.0f, 0.0f}};
  GameObject* slider = Child(root, "Displacer", HalfStationCentre + Vector3(0.0f, BarHeight - 0.35f, 0.0f));
  Part(*slider, "Board", P::RoundedBox({0.55f, 0.06f, 0.35f}, 0.02f), Wood);
  k->horizontalDisplacer = &slider->transform();
  GameObject* knife =
      Child(*slider, "Knife", {flipped ? -0.2f : 0.2f, 0.05f, 0.0f}, {0.0f, flipped ? 180.0f : 0.0f, 60.0f});
  Part(*knife, "Blade", P::Box({0.35f, 0.02f, 0.1f}), Blade, {-0.18f, 0.0f, 0.0f});
  Part(*knife, "Handle", P::Cylinder(0.025f, 0.16f, 8), Wood, {0.06f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f});
  k->knifeRotator = &knife->transform();

  FruitLooks<FruitsKitchen>(*k, *slider, {0.0f, 0.08f, 0.05f}, 0.12f,
                            {{"Strawberries", Color(0.9f, 0.12f, 0.22f), 0.07f, &FruitsKitchen::strawberries},
                             {"Berries", Color(0.3f, 0.18f, 0.55f), 0.045f, &FruitsKitchen::berries},
                             {"Pineapples", Color(1.0f, 0.82f, 0.25f), 0.08f, &FruitsKitchen::pineapples},
                             {"Kiwis", Color(0.5f, 0.78f, 0.2f), 0.07f, &FruitsKitchen::kiwis}});
}

void BuildOrnamentInserter(GameObject& root, bool flipped) {
  auto* o = Gantry<OrnamentInserter>(root, flipped);
  GameObject* carousel = Child(root, "Carousel", HalfStationCentre + Vector3(0.0f, BarHeight + 0.12f, 0.0f));
  Part(*carousel, "Plate", P::Cylinder(CarouselRadius + 0.1f, 0.05f, 24), Trim);
  o->rotator = &carousel->transform();
  // One slot per carousel step: in handing-out order (reversed on unpacking unless flipped) the next
  // ornament always stands at the same place as the plate turns.
  for (int i = 0; i < CarouselSlots; ++i) {
    GameObject* slot = Child(*carousel, "Slot", {}, {0.0f, 30.0f * static_cast<float>(i), 0.0f}, 0.5f);
    slot->transform().SetLocalPosition(slot->transform().localRotation() * Vector3(0.0f, 0.03f, -CarouselRadius));
    o->ornamentsContainers.push_back(&slot->transform());
  }
  GameObject* hammer = Child(root, "Hammer", HalfStationCentre + Vector3(0.0f, BarHeight - 0.25f, 0.0f));
  Part(*hammer, "Head", P::Cylinder(0.14f, 0.2f, 16), Frame);
  Part(*hammer, "Tip", P::Cone(0.08f, 0.14f, 12), Trim, {0.0f, -0.17f, 0.0f}, {180.0f, 0.0f, 0.0f});
  o->core = &hammer->transform();
  o->showcaseContainer =
      &Child(root, "Showcase", HalfStationCentre + Vector3(0.0f, LabelHeight - 0.1f, 0.0f), {0.0f, 180.0f, 0.0f})
           ->transform();
}

PrefabTable BuildEntries() {
  std::vector<PrefabEntry> entries = {
      {EntitiesFolder + "topping-dispenser", [](GameObject& r) { BuildToppingDispenser(r, false); }},
      {EntitiesFolder + "topping-dispenser-flipped", [](GameObject& r) { BuildToppingDispenser(r, true); }},
      {EntitiesFolder + "fruits-kitchen", [](GameObject& r) { BuildFruitsKitchen(r, false); }},
      {EntitiesFolder + "fruits-kitchen-flipped", [](GameObject& r) { BuildFruitsKitchen(r, true); }},
      {EntitiesFolder + "ornament-inserter", [](GameObject& r) { BuildOrnamentInserter(r, false); }},
      {EntitiesFolder + "ornament-inserter-flipped", [](GameObject& r) { BuildOrnamentInserter(r, true); }},
  };
  for (int32_t i = 0; i < ContentKeyCount<Topping>; ++i) {
    const auto topping = static_cast<Topping>(i);
    const std::string name = ToppingPathName(topping);
    entries.push_back({std::string(ToppingChuteFolder) + name, [topping](GameObject& r) { BuildChute(r, topping); }});
    entries.push_back({std::string(ToppingPipeFolder) + name, [topping](GameObject& r) { BuildPipe(r, topping); }});
  }
  return PrefabTable(std::move(entries));
}

const PrefabTable& Entries() {
  static const PrefabTable entries = BuildEntries();
  return entries;
}

}  // namespace

void RegisterDecorStationPrefabs() { Entries().Register(); }

const std::vector<std::string>& DecorStationPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
