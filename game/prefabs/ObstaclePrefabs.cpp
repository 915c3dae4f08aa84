#include "game/prefabs/ObstaclePrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/effects/MultiParticlesHandler.h"
#include "game/effects/SpikeDestructionVFX.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/obstacles/Obstacles.h"
#include "game/entities/obstacles/SpikesGate.h"
#include "game/prefabs/RunwayLook.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Steel(0.72f, 0.75f, 0.8f);
const Color DarkSteel(0.3f, 0.32f, 0.38f);
const Color Hazard(0.95f, 0.3f, 0.25f);
const Color FlameCore(1.0f, 0.85f, 0.2f);
const Color FlameEdge(1.0f, 0.35f, 0.05f);

constexpr float SpikeHeight = 1.5f;
// Treats ride from about 1.3 to 2.9 above the runway; hit volumes reach from the floor to above that.
constexpr float HitHeight = 3.0f;
constexpr float HalfWidth = 3.0f;
constexpr float FullWidth = 6.0f;
constexpr float ShardSize = 0.3f;
constexpr int SpikesPerRing = 4;
constexpr float GateLength = 2.0f;
constexpr float PistonRestHeight = 3.2f;
constexpr int GatePistons = 6;

// A runway-layer obstacle standing on floor of its own, railings on its outer edges. Only the floor is
// on the runway layer: the ground tests must not take a hit volume for ground.
void OnOwnFloor(GameObject& root, Entity& e, float x, float width, float length, bool left, bool right) {
  e.mapLayer = MapLayer::RunwayLayer;
  e.gridSize = {static_cast<int>(width), static_cast<int>(length)};
  e.leftRailingsEnabled = left;
  e.rightRailingsEnabled = right;
  FloorSlab(root, "Floor", x, 0.5f * length, width, length, RunwayLook::BodyMaterial());
}

// Pieces that fly apart where a broken spike stood; inactive until it breaks.
GameObject* Shards(GameObject& spike, const Vector3& at) {
  GameObject* vfx = Child(spike, "SpikeExplosion", at);
  auto* destruction = vfx->AddComponent<SpikeDestructionVFX>();
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * ShardSize, z = (i < 2 ? -0.5f : 0.5f) * ShardSize;
    GameObject& shard =
        Part(*vfx, "Shard", P::Box(Vector3(ShardSize)), Steel, {x, 0.5f * ShardSize + 0.3f * i, z})->gameObject();
    shard.AddComponent<engine::BoxCollider>()->SetSize(Vector3(ShardSize));
    destruction->rbs.emplace_back(shard.AddComponent<engine::Rigidbody>());
  }
  vfx->SetActive(false);
  return vfx;
}

// One spike on go, centred at `at`: its hit column, its look, its shards and its hidden coin.
ObstacleSpike* Spike(GameObject& go, const Vector3& at) {
  auto* spike = go.AddComponent<ObstacleSpike>();
  Trigger(go, at + Vector3(0.0f, 0.5f * HitHeight, 0.0f), {0.5f, HitHeight, 0.5f});
  Part(go, "Base", P::Cylinder(0.35f, 0.1f), DarkSteel, at + Vector3(0.0f, 0.05f, 0.0f));
  Part(go, "Point", P::Cone(0.3f, SpikeHeight), Steel, at + Vector3(0.0f, 0.1f + 0.5f * SpikeHeight, 0.0f));
  spike->explosionVFX = Shards(go, at);
  GameObject* coin = engine::Instantiate(EntitiesFolder + "coin", &go.transform());
  coin->transform().SetLocalPosition(at - CellCentre);
  coin->SetActive(false);
  spike->coin = coin->GetComponent<CollectableCoin>();
  return spike;
}

void BuildSpike(GameObject& root) { OnSurfaceCell(*Spike(root, CellCentre)); }

// The hub turns on the cell centre; its spikes wait hidden until the ring's count lays them out.
void BuildSpikesRotator(GameObject& root) {
  auto* ring = root.AddComponent<SpikesRotator>();
  OnSurfaceCell(*ring);
  ring->rotationSpeed = 0.25f;
  GameObject* hub = Child(root, "Hub", CellCentre);
  Part(*hub, "Axle", P::Cylinder(0.3f, 0.6f), DarkSteel, {0.0f, 0.3f, 0.0f});
  ring->contentTransform = &hub->transform();
  for (int i = 0; i < SpikesPerRing; ++i) {
    GameObject* spike = Child(*hub, "Spike");
    Spike(*spike, {});
    Part(*spike, "Arm", P::Box({0.12f, 0.12f, 1.6f}), DarkSteel, {0.0f, 0.3f, 0.8f});
    spike->SetActive(false);
    ring->spikes.push_back(&spike->transform());
  }
}

// Two spikes sweeping the left half of the track to and fro; the right half stays clear.
void BuildSpikesSlider(GameObject& root) {
  auto* slider = root.AddComponent<SpikesSlider>();
  const float length = 2.0f;
  OnOwnFloor(root, *slider, HalfWidth, FullWidth, length, true, true);
  GameObject* rail = Child(root, "Rail", {HalfWidth, 0.0f, 0.5f * length});
  Part(*rail, "Track", P::Box({FullWidth, 0.06f, 0.3f}), Hazard, {0.0f, 0.03f, 0.0f});
  slider->from = -2.0f;
  slider->to = -1.0f;
  GameObject* container = Child(*rail, "Spikes", {slider->from, 0.0f, 0.0f});
  slider->spikesContainer = &container->transform();
  for (float x : {-0.5f, 0.5f}) Spike(*Child(*container, "Spike"), {x, 0.0f, 0.0f});
}

// Flames over one half of the track, their nozzle on its outer edge; the hit volume sits on root,
// which is where the flamethrower hears its contacts. Returns the flames' particle handler.
MultiParticlesHandler* Flames(GameObject& root, GameObject& content, float halfX, bool fromRight,
                              engine::Collider** collider) {
  const float length = 1.0f;
  const float nozzleX = fromRight ? halfX + 0.5f * HalfWidth : halfX - 0.5f * HalfWidth;
  Part(content, "Nozzle", P::Box({0.4f, 1.8f, 0.6f}), Hazard, {nozzleX, 0.9f, 0.5f * length});
  GameObject* fire = Child(content, "Flames", {nozzleX, 1.8f, 0.5f * length}, {0.0f, fromRight ? -90.0f : 90.0f, 0.0f});
  auto* ps = fire->AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = true;
  main.startLifetime = engine::MinMaxCurve(0.35f, 0.5f);
  main.startSpeed = engine::MinMaxCurve(5.0f, 7.0f);
  main.startSize = engine::MinMaxCurve(0.3f, 0.6f);
  main.startColor = engine::MinMaxGradient(FlameCore, FlameEdge);
  ps->emission().rateOverTime = engine::MinMaxCurve(40.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Cone;
  ps->shape().angle = 12.0f;
  ps->shape().radius = 0.1f;
  fire->AddComponent<engine::ParticleSystemRenderer>();
  *collider = Trigger(root, {halfX, 0.5f * HitHeight, 0.5f * length}, {HalfWidth, HitHeight, 0.8f});
  return fire->AddComponent<MultiParticlesHandler>();
}

// The left-half flamethrower; the flipped one stands on the right half with its nozzle on the right.
void BuildFlamethrower(GameObject& root, bool flipped) {
  auto* f = root.AddComponent<Flamethrower>();
  f->isFlipped = flipped;
  OnOwnFloor(root, *f, 0.5f * HalfWidth, HalfWidth, 1.0f, !flipped, flipped);
  GameObject* content = Child(root, "Content");
  engine::Collider* collider = nullptr;
  Flames(root, *content, 0.5f * HalfWidth, flipped, &collider);
  f->flamethrowersContent = content;
}

void BuildAlternatingFlamethrowers(GameObject& root) {
  auto* f = root.AddComponent<AlternatingFlamethrowers>();
  OnOwnFloor(root, *f, HalfWidth, FullWidth, 1.0f, true, true);
  GameObject* content = Child(root, "Content");
  f->leftPSHandler = Flames(root, *content, 0.5f * HalfWidth, false, &f->leftCollider);
  f->rightPSHandler = Flames(root, *content, 1.5f * HalfWidth, true, &f->rightCollider);
  f->flamethrowersContent = content;
}

// A piston hangs from the gate's beam: the rod stretches down from its top, the head is a spiked
// block whose hit volume stands on it.
SpikesGatePiston* Piston(GameObject& parent, float x) {
  GameObject* go = Child(parent, "Piston", {x, PistonRestHeight, 0.5f * GateLength});
  auto* piston = go->AddComponent<SpikesGatePiston>();
  GameObject* pole = Child(*go, "Pole", {0.0f, 1.0f, 0.0f});
  Part(*pole, "Rod", P::Cylinder(0.08f, 1.0f), DarkSteel, {0.0f, -0.5f, 0.0f});
  GameObject* head = Child(*go, "Head");
  Part(*head, "Block", P::Box({0.9f, 0.5f, 0.9f}), Steel, {0.0f, 0.65f, 0.0f});
  for (float px : {-0.25f, 0.25f})
    for (float pz : {-0.25f, 0.25f})
      Part(*head, "Point", P::Cone(0.14f, 0.4f), Steel, {px, 0.2f, pz}, {180.0f, 0.0f, 0.0f});
  piston->poleTransform = &pole->transform();
  piston->spikesTransform = &head->transform();
  piston->boxCollider = Trigger(*go, {}, {0.9f, 1.0f, 0.9f});
  piston->SetPosition(0.0f);
  return piston;
}

void BuildSpikesGate(GameObject& root) {
  auto* gate = root.AddComponent<SpikesGate>();
  OnOwnFloor(root, *gate, HalfWidth, FullWidth, GateLength, true, true);
  for (float x : {0.1f, FullWidth - 0.1f})
    Part(root, "Post", P::Box({0.2f, PistonRestHeight + 1.2f, 0.3f}), Hazard,
         {x, 0.5f * (PistonRestHeight + 1.2f), 0.5f * GateLength});
  Part(root, "Beam", P::Box({FullWidth, 0.3f, 0.4f}), Hazard, {HalfWidth, PistonRestHeight + 1.05f, 0.5f * GateLength});
  GameObject* content = Child(root, "Spikes");
  gate->spikesContent = content;
  for (int i = 0; i < GatePistons; ++i) gate->pistons.push_back(Piston(*content, 0.5f + static_cast<float>(i)));
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "spike", BuildSpike},
      {EntitiesFolder + "spikes-rotator", BuildSpikesRotator},
      {EntitiesFolder + "spikes-slider", BuildSpikesSlider},
      {EntitiesFolder + "spikes-gate", BuildSpikesGate},
      {EntitiesFolder + "flamethrower", [](GameObject& r) { BuildFlamethrower(r, false); }},
      {EntitiesFolder + "flamethrower-flipped", [](GameObject& r) { BuildFlamethrower(r, true); }},
      {EntitiesFolder + "flamethrowers-alternating", BuildAlternatingFlamethrowers},
  };
  return entries;
}

}  // namespace

void RegisterObstaclePrefabs() { Entries().Register(); }

const std::vector<std::string>& ObstaclePrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
