/*
 * Assembles the runway's filling and sauce stations from primitive shapes and lists them, with the
 * juice-fill burst, in one table of paths and builders. A builder gets an object to fill, adds the
 * station's component, hangs parts under the object and stores pointers to them in the component's
 * fields. The single stations start from Station, which adds the component, post, arm and machine
 * holder; the dipping pool lays its own slabs and trigger instead. The table's lambdas pass the
 * flipped flag, so one builder serves both halves of the runway. Registration and the path list
 * both read that table.
 */
#include "game/prefabs/StationPrefabs.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/effects/JuiceFillVFX.h"
#include "game/entities/stations/Dispensers.h"
#include "game/entities/stations/SauceStations.h"
#include "game/prefabs/EntityPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Steel(0.78f, 0.8f, 0.85f);
const Color Glass(0.85f, 0.95f, 1.0f, 0.45f);
const Color Pink(1.0f, 0.55f, 0.75f);
const Color Mint(0.55f, 0.9f, 0.8f);
// The stack's treats ride from about 1.4 to 3 above the runway; the machines hang above them and the
// triggers reach from the floor to above them.
constexpr float MachineHeight = 3.6f;
// Distance from the half's centre to the post, and also the arm's length, so the arm reaches
// exactly from the post to above the machine.
constexpr float PostOffset = 0.62f;
constexpr float LabelHeight = 4.6f;
constexpr float PoolWidth = 3.0f;
constexpr int PoolLength = 6;
// Twice this must stay below PoolLength: 6 - 2 * 2.5 leaves 1 for the middle section, while a
// length of 5 would scale that section to nothing.
constexpr float PoolTransition = 2.5f;

// The station's component over one half of the runway with its trigger column; the machine hangs from
// a post on the half's outer side. Returns the machine's holder, centred over the half at MachineHeight.
template <class T>
T* Station(GameObject& root, bool flipped, GameObject*& machine) {
  T* e = HalfStation<T>(root, flipped);
  const float post = OuterSide(flipped) * PostOffset;
  // The post is 3.6 + 0.3 = 3.9 high and is placed at half of that, 1.95, so its foot rests at the
  // height of HalfStationCentre.
  Part(root, "Post", P::Cylinder(0.06f, MachineHeight + 0.3f, 10), Steel,
       HalfStationCentre + Vector3(post, 0.5f * (MachineHeight + 0.3f), 0.0f));
  // Centred halfway to the post at height 3.85; with a thickness of 0.08 its upper face is at
  // 3.89, just under the post's top.
  Part(root, "Arm", P::Box({PostOffset, 0.08f, 0.08f}), Steel,
       HalfStationCentre + Vector3(0.5f * post, MachineHeight + 0.25f, 0.0f));
  // Parts hung on this holder use offsets from MachineHeight, not from the floor. The caller gets
  // it through the reference parameter, since the return value is the component.
  machine = Child(root, "Machine", HalfStationCentre + Vector3(0.0f, MachineHeight, 0.0f));
  return e;
}

// A looping trickle falling from its object.
engine::ParticleSystem* Stream(GameObject& parent, const char* name, const Vector3& position, float rate) {
  GameObject* go = Child(parent, name, position);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = true;
  main.startLifetime = engine::MinMaxCurve(0.35f, 0.5f);
  // The slow start leaves the falling to gravityModifier, which is why the trickle drops instead
  // of spraying outwards.
  main.startSpeed = engine::MinMaxCurve(0.2f, 0.4f);
  main.startSize = engine::MinMaxCurve(0.05f, 0.09f);
  main.gravityModifier = engine::MinMaxCurve(1.0f);
  // Enough headroom for the rates used here: 30 per second living at most 0.5 seconds makes about
  // 15 droplets at once.
  main.maxParticles = 40;
  ps->emission().rateOverTime = engine::MinMaxCurve(rate);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = 0.03f;
  go->AddComponent<engine::ParticleSystemRenderer>();
  return ps;
}

// Droplets splashed up around a treat as it fills; the dispenser turns it so that its +z points up.
void BuildJuiceFill(GameObject& root) {
  auto* ps = Burst(root, 0.4f, {0.3f, 0.55f}, {0.07f, 0.14f}, engine::MinMaxGradient(Color::white), 18.0f);
  // These settings adjust the system Burst has just made, so they have to follow that call. The
  // cone sends the droplets along its axis, up to 40 degrees off it, in place of Burst's own
  // shape.
  ps->main().startSpeed = engine::MinMaxCurve(1.5f, 3.0f);
  ps->main().gravityModifier = engine::MinMaxCurve(0.8f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Cone;
  ps->shape().angle = 40.0f;
  ps->shape().radius = 0.2f;
  root.AddComponent<JuiceFillVFX>();
}

// The valve is an object of its own so that the component can move it through valveTransform
// without disturbing the tank.
void BuildJuiceDispenser(GameObject& root, bool flipped) {
  GameObject* machine = nullptr;
  auto* d = Station<JuiceDispenser>(root, flipped, machine);
  Part(*machine, "Tank", P::Cylinder(0.32f, 0.6f), Glass, {0.0f, 0.1f, 0.0f});
  d->juiceMeshRenderer = Part(*machine, "Juice", P::Cylinder(0.28f, 0.45f), Color::white, {0.0f, 0.05f, 0.0f});
  Part(*machine, "Lid", P::Cylinder(0.34f, 0.08f), Pink, {0.0f, 0.44f, 0.0f});
  GameObject* valve = Child(*machine, "Valve", {0.0f, -0.3f, 0.0f});
  // Half a turn about x turns the cone upside down; the swirl, spout and bottle tip below use the
  // same rotation.
  Part(*valve, "Nozzle", P::Cone(0.1f, 0.18f), Steel, {}, {180.0f, 0.0f, 0.0f});
  d->valveTransform = &valve->transform();
  // The first stream is a child of the valve and moves with it; the second belongs to the machine
  // and stays where it is. The order in the list is the order the component sees.
  d->particles = {Stream(*valve, "Stream", {0.0f, -0.12f, 0.0f}, 30.0f),
                  Stream(*machine, "Drip", {0.18f, -0.22f, 0.0f}, 6.0f)};
}

// The head shared by both ice-cream machines: a swinging swirl nozzle over a circling valve.
template <class T>
void BuildIceCream(GameObject& root, bool flipped, const Color& cream) {
  // T has to offer coneTransform and valveTransform, as the plain and the chocolate dispenser both
  // go through here and differ only in type and cream colour.
  GameObject* machine = nullptr;
  T& d = *Station<T>(root, flipped, machine);
  BaseColorPart(*machine, "Body", P::RoundedBox({0.7f, 0.5f, 0.6f}, 0.08f), Mint, {0.0f, 0.15f, 0.0f});
  // The cone object is the pivot and the swirl sits 0.15 below it, so turning the pivot swings the
  // swirl like a pendulum instead of spinning it about its own middle.
  GameObject* cone = Child(*machine, "Cone", {0.0f, -0.1f, 0.0f});
  BaseColorPart(*cone, "Swirl", P::Cone(0.16f, 0.3f), cream, {0.0f, -0.15f, 0.0f}, {180.0f, 0.0f, 0.0f});
  d.coneTransform = &cone->transform();
  // The holder carries the offset from the machine and the valve starts at the holder's origin, so
  // the valve's local position can circle around zero.
  GameObject* valveHolder = Child(*machine, "ValveHolder", {0.0f, -0.32f, 0.0f});
  GameObject* valve = Child(*valveHolder, "Valve");
  BaseColorPart(*valve, "Drop", P::Sphere(0.06f), cream);
  d.valveTransform = &valve->transform();
}

void BuildFrozenYogurtDispenser(GameObject& root, bool flipped) {
  GameObject* machine = nullptr;
  auto* d = Station<FrozenYogurtDispenser>(root, flipped, machine);
  GameObject* bucket = Child(*machine, "Bucket", {0.0f, 0.25f, 0.0f});
  Part(*bucket, "Pail", P::Cylinder(0.3f, 0.35f), Color(0.95f, 0.95f, 0.97f));
  // The yogurt's centre is at 0.16 and the pail's rim at 0.175, so a sphere of radius 0.27 rises
  // as a dome above the rim. Being a child of the bucket, it moves along with it.
  d->frozenYogurtMeshRenderer = BaseColorPart(*bucket, "Yogurt", P::Sphere(0.27f), Color::white, {0.0f, 0.16f, 0.0f});
  d->bucket = &bucket->transform();
  // Index 0 is the left grinder and index 1 the right one. Their centres are 0.44 apart and the
  // blades 0.22 long, so a gap stays between them when they turn.
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -0.22f : 0.22f;
    GameObject* grinder = Child(*machine, i == 0 ? "GrinderLeft" : "GrinderRight", {x, -0.05f, 0.0f});
    Part(*grinder, "Blade", P::Box({0.22f, 0.04f, 0.06f}), Steel);
    d->grinders[static_cast<size_t>(i)] = &grinder->transform();
  }
  GameObject* rotator = Child(*machine, "Rotator", {0.0f, -0.15f, 0.0f});
  Part(*rotator, "Spout", P::Cone(0.1f, 0.2f), Steel, {0.0f, -0.1f, 0.0f}, {180.0f, 0.0f, 0.0f});
  d->rotatorTransform = &rotator->transform();
  GameObject* valveHolder = Child(*machine, "ValveHolder", {0.0f, -0.32f, 0.0f});
  GameObject* valve = Child(*valveHolder, "Valve");
  d->valveTransform = &valve->transform();
  // The flow hangs on the valve and follows its motion, while the splash hangs on the machine and
  // keeps its place 0.45 below the holder.
  d->flowPS = Stream(*valve, "Flow", {}, 30.0f);
  d->collisionPS = Stream(*machine, "Splash", {0.0f, -0.45f, 0.0f}, 8.0f);

  // The flavour's fruit on the machine's top, shown by unpacking.
  FruitLooks<FrozenYogurtDispenser>(
      *d, *machine, {0.0f, 0.55f, 0.0f}, 0.15f,
      {{"Strawberries", Color(0.9f, 0.15f, 0.25f), 0.08f, &FrozenYogurtDispenser::strawberries},
       {"Berries", Color(0.35f, 0.2f, 0.6f), 0.05f, &FrozenYogurtDispenser::berries},
       {"Mangoes", Color(1.0f, 0.65f, 0.15f), 0.1f, &FrozenYogurtDispenser::mangoes}});
}

// A sauce label above the machine or the pool, read by the runner.
engine::TextMesh* SauceLabel(GameObject& parent, const Vector3& position) {
  // Both callers get the chocolate name as a starting text and store the label in their
  // component's textMesh.
  engine::TextMesh* label = Label(parent, position, 0.08f);
  label->SetText(std::string(SauceDispenser::GetSauceName(Sauce::Chocolate)));
  return label;
}

void BuildSauceDispenser(GameObject& root, bool flipped) {
  GameObject* machine = nullptr;
  auto* d = Station<SauceDispenser>(root, flipped, machine);
  Part(*machine, "Bottle", P::Capsule(0.22f, 0.8f), Color(0.98f, 0.98f, 0.98f, 0.6f), {0.0f, 0.2f, 0.0f});
  d->sauceMeshRenderer = BaseColorPart(*machine, "Sauce", P::Capsule(0.18f, 0.6f), Color::white, {0.0f, 0.15f, 0.0f});
  Part(*machine, "Tip", P::Cone(0.08f, 0.2f), Steel, {0.0f, -0.3f, 0.0f}, {180.0f, 0.0f, 0.0f});
  // The label is parented to the root, not to the machine, so its height counts from the floor and
  // HalfStationCentre has to be added.
  d->textMesh = SauceLabel(root, HalfStationCentre + Vector3(0.0f, LabelHeight, 0.0f));
}

// A half-width pool: an entry and an exit of PoolTransition each and a middle section between them,
// a sunken sauce surface over the whole length and a pole with the sauce's name. Its floor is runway,
// so the stack rides through it; the trigger reaches up to the treats.
void BuildDippingPool(GameObject& root, bool flipped) {
  // The pool's origin is its left near corner: x runs from 0 to PoolWidth and z from 0 to
  // PoolLength. That is why the parts below are placed at mid and not at 0.
  auto* pool = root.AddComponent<DippingPoolHalf>();
  root.SetLayer(PhysicsLayers::Runway);
  pool->mapLayer = MapLayer::RunwayLayer;
  pool->isExpandable = true;
  pool->gridSize = {3, PoolLength};
  pool->isFlipped = flipped;
  // Exactly one railing is on, at the outer edge: left for the plain half, right for the flipped
  // one. The inner edge stays open.
  pool->leftRailingsEnabled = !flipped;
  pool->rightRailingsEnabled = flipped;
  const float mid = 0.5f * PoolWidth;
  const auto length = static_cast<float>(PoolLength);

  RunwaySlab(root, "TransitionIn", mid, 0.5f * PoolTransition, PoolWidth, PoolTransition);
  // The slab is one unit long and starts at its parent's origin, so scaling the parent in z
  // stretches it forwards only. Here the scale is 6 - 5 = 1 and the section covers z 2.5 to 3.5.
  GameObject* center = Child(root, "Center", {mid, 0.0f, PoolTransition});
  RunwaySlab(*center, "Body", 0.0f, 0.5f, PoolWidth, 1.0f);
  center->transform().SetLocalScale({1.0f, 1.0f, length - 2.0f * PoolTransition});
  // Its origin is where the middle section ends, so another length only needs a new scale for the
  // middle and a new z here: for 10 they would be 5 and 7.5.
  GameObject* out = Child(root, "TransitionOut", {mid, 0.0f, length - PoolTransition});
  RunwaySlab(*out, "Body", 0.0f, 0.5f * PoolTransition, PoolWidth, PoolTransition);
  pool->centerTransform = &center->transform();
  pool->transitionOutTransform = &out->transform();

  // Built like the middle section: a box from z 0 to 1 whose parent is scaled by the full length.
  // The box is 0.3 narrower than the pool, leaving 0.15 of floor along each side.
  GameObject* liquid = Child(root, "Liquid", {mid, 0.0f, 0.0f});
  liquid->transform().SetLocalScale({1.0f, 1.0f, length});
  pool->meshRenderer =
      BaseColorPart(*liquid, "Sauce", P::Box({PoolWidth - 0.3f, 0.06f, 1.0f}), Color::white, {0.0f, 0.03f, 0.5f});
  pool->liquidTransform = &liquid->transform();

  // The pole stands on the pool's outer edge.
  GameObject* pole = Child(root, "Pole", {flipped ? PoolWidth - 0.15f : 0.15f, 0.0f, 0.5f * length});
  Part(*pole, "Shaft", P::Cylinder(0.05f, LabelHeight - 0.3f, 10), Steel, {0.0f, 0.5f * (LabelHeight - 0.3f), 0.0f});
  // The offset points from the pole towards the pool's middle, so its sign flips with the half:
  // the label hangs at x 1.05 or 1.95.
  pool->textMesh = SauceLabel(*pole, {flipped ? -0.9f : 0.9f, LabelHeight, 0.0f});
  pool->poleTransform = &pole->transform();

  // The box is centred at half its size on each axis, so it covers the pool's whole length and
  // width from the floor up.
  pool->boxCollider =
      Trigger(root, {mid, 0.5f * StationTriggerHeight, 0.5f * length}, {PoolWidth, StationTriggerHeight, length});
}

// The table is a function static, built on the first call and kept until the program ends, so the
// path folders it joins with each name need not be ready while this file's own globals are set up.
// A station needs two entries, one for each value of flipped.
const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "juice-dispenser", [](GameObject& r) { BuildJuiceDispenser(r, false); }},
      {EntitiesFolder + "juice-dispenser-flipped", [](GameObject& r) { BuildJuiceDispenser(r, true); }},
      {EntitiesFolder + "ice-cream-dispenser",
       [](GameObject& r) { BuildIceCream<IceCreamDispenser>(r, false, IceCreamDispenser::VanillaColor); }},
      {EntitiesFolder + "ice-cream-dispenser-flipped",
       [](GameObject& r) { BuildIceCream<IceCreamDispenser>(r, true, IceCreamDispenser::VanillaColor); }},
      {EntitiesFolder + "ice-cream-chocolate-dispenser",
       [](GameObject& r) { BuildIceCream<ChocolateIceCreamDispenser>(r, false, IceCreamDispenser::ChocolateColor); }},
      {EntitiesFolder + "ice-cream-chocolate-dispenser-flipped",
       [](GameObject& r) { BuildIceCream<ChocolateIceCreamDispenser>(r, true, IceCreamDispenser::ChocolateColor); }},
      {EntitiesFolder + "frozen-yogurt-dispenser", [](GameObject& r) { BuildFrozenYogurtDispenser(r, false); }},
      {EntitiesFolder + "frozen-yogurt-dispenser-flipped", [](GameObject& r) { BuildFrozenYogurtDispenser(r, true); }},
      {EntitiesFolder + "sauce-dispenser", [](GameObject& r) { BuildSauceDispenser(r, false); }},
      {EntitiesFolder + "sauce-dispenser-flipped", [](GameObject& r) { BuildSauceDispenser(r, true); }},
      {EntitiesFolder + "dipping-pool-half", [](GameObject& r) { BuildDippingPool(r, false); }},
      {EntitiesFolder + "dipping-pool-half-flipped", [](GameObject& r) { BuildDippingPool(r, true); }},
      {VfxFolder + "juice-fill", BuildJuiceFill},
  };
  return entries;
}

}  // namespace

void RegisterStationPrefabs() { Entries().Register(); }

// Reads the table that RegisterStationPrefabs registers, so a new entry shows up in both without a
// second list to maintain.
const std::vector<std::string>& StationPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
