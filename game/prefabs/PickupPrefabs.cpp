#include "game/prefabs/PickupPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/pickups/Pickups.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Gold(1.0f, 0.8f, 0.2f);
const Color ArrowColor(1.0f, 0.9f, 0.15f);
// Stack treats ride high on their sticks (their triggers start about 1.4 above the runway), so every
// trigger here reaches from the floor to above that.
constexpr float CoinHeight = 1.0f;
constexpr float FloatHeight = 1.2f;
constexpr float ArrowHeight = 3.2f;

// A downward arrow; shown only on its tutorial level.
GameObject* Arrow(GameObject& parent) {
  GameObject* arrow = Child(parent, "Arrow");
  BaseColorPart(*arrow, "Head", P::Cone(0.25f, 0.4f), ArrowColor, {0.0f, 0.0f, 0.0f}, {180.0f, 0.0f, 0.0f});
  BaseColorPart(*arrow, "Shaft", P::Cylinder(0.08f, 0.4f), ArrowColor, {0.0f, 0.4f, 0.0f});
  arrow->SetActive(false);
  return arrow;
}

// The two collection effects share their timing.
engine::ParticleSystem* CollectBurst(GameObject& root, const Color& a, const Color& b, float count) {
  return Burst(root, 0.4f, {0.35f, 0.6f}, {0.08f, 0.16f}, {a, b}, count);
}

// Sparks thrown up in a cone; the coin turns it so that its +z points up.
void BuildCoinCollect(GameObject& root) {
  auto* ps = CollectBurst(root, Gold, Color(1.0f, 1.0f, 0.75f), 14.0f);
  ps->main().startSpeed = engine::MinMaxCurve(2.0f, 4.0f);
  ps->main().gravityModifier = engine::MinMaxCurve(0.6f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Cone;
  ps->shape().angle = 35.0f;
  ps->shape().radius = 0.15f;
}

void BuildPowerUpCollect(GameObject& root) {
  auto* ps = CollectBurst(root, Color(0.6f, 0.9f, 1.0f), Color(1.0f, 1.0f, 1.0f), 28.0f);
  ps->main().startSpeed = engine::MinMaxCurve(2.5f, 5.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = 0.3f;
}

// A slow glitter around a waiting pickup.
void BuildIdleSparkle(GameObject& root) {
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = true;
  main.startLifetime = engine::MinMaxCurve(0.6f, 1.0f);
  main.startSpeed = engine::MinMaxCurve(0.2f, 0.5f);
  main.startSize = engine::MinMaxCurve(0.05f, 0.1f);
  main.startColor = engine::MinMaxGradient(Color(1.0f, 1.0f, 1.0f), Color(1.0f, 0.95f, 0.6f));
  ps->emission().rateOverTime = engine::MinMaxCurve(8.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = 0.5f;
  root.AddComponent<engine::ParticleSystemRenderer>();
}

// The first child carries the coin into its cell and its rest scale of 0.5, which the exit animation
// shrinks; it is also the spinning mesh, so the disc stands upright under it.
void BuildCoin(GameObject& root) {
  auto* coin = root.AddComponent<CollectableCoin>();
  OnSurfaceCell(*coin);
  coin->rotationSpeed = 0.75f;
  coin->collider = Trigger(root, CellCentre + Vector3(0.0f, CoinHeight, 0.0f), {0.7f, 2.0f * CoinHeight, 0.7f});

  GameObject* mesh = Child(root, "Mesh", CellCentre + Vector3(0.0f, CoinHeight, 0.0f));
  mesh->transform().SetLocalScale(Vector3(0.5f));
  BaseColorPart(*mesh, "Disc", P::Cylinder(0.7f, 0.14f), Gold, {}, {90.0f, 0.0f, 0.0f});
  BaseColorPart(*mesh, "Rim", P::Torus(0.7f, 0.07f), Color(0.9f, 0.65f, 0.1f), {}, {90.0f, 0.0f, 0.0f});
  coin->meshTransform = &mesh->transform();
}

// A pickup's trigger and its floating part; the rotator bobs about its pivot, which keeps it over the
// cell centre. Returns the rotator.
GameObject* FloatingPickup(GameObject& root, Entity& e) {
  OnSurfaceCell(e);
  Trigger(root, CellCentre + Vector3(0.0f, FloatHeight, 0.0f), {0.9f, 2.0f * FloatHeight, 0.9f});
  GameObject* pivot = Child(root, "Pivot", CellCentre + Vector3(0.0f, FloatHeight, 0.0f));
  return Child(*pivot, "Rotator");
}

void BuildPowerUpDispenser(GameObject& root) {
  auto* d = root.AddComponent<PowerUpDispenser>();
  GameObject* rotator = FloatingPickup(root, *d);
  d->rotatorTransform = &rotator->transform();

  GameObject* magnet = Child(*rotator, "Magnet");
  BaseColorPart(*magnet, "Horseshoe", P::Torus(0.3f, 0.09f), Color(0.9f, 0.15f, 0.15f), {}, {90.0f, 0.0f, 0.0f});
  BaseColorPart(*magnet, "TipLeft", P::Box({0.18f, 0.16f, 0.18f}), Color(0.85f, 0.85f, 0.9f), {-0.3f, -0.08f, 0.0f});
  BaseColorPart(*magnet, "TipRight", P::Box({0.18f, 0.16f, 0.18f}), Color(0.85f, 0.85f, 0.9f), {0.3f, -0.08f, 0.0f});
  GameObject* grow = Child(*rotator, "Grow");
  BaseColorPart(*grow, "Shaft", P::Cylinder(0.1f, 0.45f), Color(0.2f, 0.85f, 0.3f), {0.0f, -0.12f, 0.0f});
  BaseColorPart(*grow, "Head", P::Cone(0.28f, 0.35f), Color(0.2f, 0.85f, 0.3f), {0.0f, 0.27f, 0.0f});
  GameObject* shield = Child(*rotator, "Shield");
  BaseColorPart(*shield, "Plate", P::RoundedBox({0.55f, 0.65f, 0.14f}, 0.06f), Color(0.3f, 0.6f, 1.0f));
  BaseColorPart(*shield, "Boss", P::Sphere(0.12f), Color(0.85f, 0.9f, 1.0f), {0.0f, 0.0f, -0.08f});
  for (GameObject* look : {magnet, grow, shield}) look->SetActive(false);
  d->magnetPowerUp = magnet;
  d->growPowerUp = grow;
  d->shieldPowerUp = shield;

  GameObject* sparkle = Child(*rotator, "IdleSparkle");
  BuildIdleSparkle(*sparkle);
  d->vfxObjects.push_back(sparkle);

  // Beside the rotator, so it still shows once the taken pickup hides.
  GameObject* collect = Child(rotator->transform().parent()->gameObject(), "CollectVFX");
  BuildPowerUpCollect(*collect);
  collect->SetActive(false);
  d->collectVFX = collect;

  GameObject* arrowHolder = Child(root, "ArrowHolder", CellCentre + Vector3(0.0f, ArrowHeight, 0.0f));
  d->arrowTransform = &Arrow(*arrowHolder)->transform();
}

void BuildTextureBombSpawner(GameObject& root) {
  auto* s = root.AddComponent<TextureBombSpawner>();
  GameObject* rotator = FloatingPickup(root, *s);
  s->rotatorTransform = &rotator->transform();
  engine::MeshRenderer* bomb = BaseColorPart(*rotator, "Bomb", P::Sphere(0.35f), Color::white);
  bomb->sharedMaterial()->SetFloat("_Scale", 1.0f);
  s->bombTransform = &bomb->transform();
  s->bombMeshRenderer = bomb;
  BaseColorPart(*rotator, "Fuse", P::Cylinder(0.05f, 0.2f), Color(0.35f, 0.25f, 0.15f), {0.0f, 0.42f, 0.0f});

  GameObject* container = Child(root, "ArrowContainer", CellCentre + Vector3(0.0f, ArrowHeight, 0.0f));
  s->arrowContainer = container;
  s->arrow = Arrow(*container);
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "coin", BuildCoin},
      {EntitiesFolder + "power-up-dispenser", BuildPowerUpDispenser},
      {EntitiesFolder + "texture-bomb-spawner", BuildTextureBombSpawner},
      {VfxFolder + "coin-collect", BuildCoinCollect},
      {VfxFolder + "power-up-collect", BuildPowerUpCollect},
  };
  return entries;
}

}  // namespace

void RegisterPickupPrefabs() { Entries().Register(); }

const std::vector<std::string>& PickupPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
