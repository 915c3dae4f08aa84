/*
 * Builds the plain and the golden pinata from one shared template function that differs in
 * component type and colours. A rotator high above the cell carries the rope, the body with its
 * sparkles, and the explosion, so these swing together; the bat and the channel label hang on the
 * root and stay still. Each helper stores what it makes in the PinataBase fields, which the entity
 * works with later.
 */
#include "game/prefabs/PinataPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/entities/pinatas/Pinatas.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color Rope(0.55f, 0.42f, 0.28f);
const Color Wood(0.78f, 0.55f, 0.3f);
const Color Grip(0.2f, 0.2f, 0.24f);
// Body reads the three by position: the first colours the bottom ring, head and burst, the second
// the middle ring and sparkles, the third the top ring, legs and burst.
const Color Paper[] = {Color(0.95f, 0.35f, 0.6f), Color(0.3f, 0.75f, 0.95f), Color(1.0f, 0.8f, 0.2f)};
const Color Gold(1.0f, 0.8f, 0.2f);
const Color PaleGold(1.0f, 0.95f, 0.65f);

// The hanger turns from high above the cell; the body hangs well over the treats, which ride below 3.
constexpr float HangerHeight = 8.0f;
constexpr float RopeLength = 3.0f;
constexpr float BodyRadius = 0.8f;
constexpr float LabelHeight = 2.0f;

// Adds a looping glitter of about 10 particles a second around the body. As a child of the body it
// moves and hides with it.
void Sparkles(PinataBase& p, GameObject& body, const Color& a, const Color& b) {
  GameObject* go = Child(body, "Sparkles");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = true;
  main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
  main.startSpeed = engine::MinMaxCurve(0.3f, 0.6f);
  main.startSize = engine::MinMaxCurve(0.06f, 0.12f);
  main.startColor = engine::MinMaxGradient(a, b);
  ps->emission().rateOverTime = engine::MinMaxCurve(10.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Sphere;
  ps->shape().radius = BodyRadius;
  go->AddComponent<engine::ParticleSystemRenderer>();
  p.sparklesPS = ps;
}

// A paper donkey of stacked rings in the given colours; the burst shows a puff of its paper.
void Body(PinataBase& p, GameObject& rotator, const Color (&colors)[3]) {
  // The cylinder is centred on its origin, so half a length down puts its top at the rotator and
  // its end at -3.
  Part(rotator, "Rope", P::Cylinder(0.04f, RopeLength, 8), Rope, {0.0f, -0.5f * RopeLength, 0.0f});
  // The body's centre lies at 8 - 3 - 0.8 = 4.2 above the cell. The legs reach 1.2 lower, to 3.0,
  // so a longer rope or leg would dip into the space of the treats.
  GameObject* body = Child(rotator, "Pinata", {0.0f, -RopeLength - BodyRadius, 0.0f});
  // Rings 0.5 tall sit at -0.5, 0 and 0.5 and so touch without gaps. The middle one has a radius
  // of 0.704 against 0.8 for the others, which gives the body a waist.
  for (int i = 0; i < 3; ++i)
    Part(*body, "Ring", P::Cylinder(BodyRadius * (1.0f - 0.12f * static_cast<float>(i % 2)), 0.5f, 12), colors[i],
         {0.0f, 0.5f * static_cast<float>(i - 1), 0.0f});
  Part(*body, "Head", P::Sphere(0.35f, 10, 8), colors[0], {0.0f, 0.5f, 0.9f});
  for (float x : {-0.4f, 0.4f}) Part(*body, "Leg", P::Cylinder(0.12f, 0.6f, 8), colors[2], {x, -0.9f, 0.0f});
  p.pinataTransform = &body->transform();
  Sparkles(p, *body, colors[1], Color::white);

  // Beside the body, which the burst hides.
  GameObject* vfx = Child(rotator, "Explosion", body->transform().localPosition());
  Burst(*vfx, 0.6f, {0.5f, 0.9f}, {0.15f, 0.3f}, {colors[0], colors[2]}, 40.0f);
  vfx->SetActive(false);
  p.explosionVFX = vfx;
}

// A bat standing beside the body, swung about its grip.
void Bat(PinataBase& p, GameObject& root) {
  // Level with the body's centre at 4.2 and 1.6 to its side. The height is derived from the same
  // constants, so the bat follows when the rope changes.
  GameObject* pivot =
      Child(root, "BaseballBat", CellCentre + Vector3(1.6f, HangerHeight - RopeLength - BodyRadius, 0.0f),
            {0.0f, 75.0f, -60.0f});
  // Spans 0 to 0.5 above the pivot, which puts the turning point at the handle's very end.
  Part(*pivot, "Grip", P::Cylinder(0.06f, 0.5f, 8), Grip, {0.0f, 0.25f, 0.0f});
  Part(*pivot, "Barrel", P::Capsule(0.14f, 1.3f, 10, 3), Wood, {0.0f, 1.1f, 0.0f});
  p.baseballBatTransform = &pivot->transform();
}

// T has to derive from PinataBase, since the helpers fill its fields, and the array reference
// accepts exactly three colours.
template <class T>
T* BuildPinataBase(GameObject& root, const Color (&colors)[3]) {
  auto* p = root.AddComponent<T>();
  OnSurfaceCell(*p);
  GameObject* rotator = Child(root, "Rotator", CellCentre + Vector3(0.0f, HangerHeight, 0.0f));
  p->rotatorTransform = &rotator->transform();
  Body(*p, *rotator, colors);
  Bat(*p, root);
  p->channelTextMesh = Label(root, CellCentre + Vector3(0.0f, LabelHeight, 0.0f), 0.5f);
  p->channelTextMesh->gameObject().SetActive(false);
  return p;
}

void BuildPinata(GameObject& root) { BuildPinataBase<Pinata>(root, Paper); }

void BuildGoldenPinata(GameObject& root) {
  static const Color golden[] = {Gold, PaleGold, Color(0.85f, 0.6f, 0.1f)};
  auto* p = BuildPinataBase<GoldenPinata>(root, golden);
  // Looked up while this builder runs, so the coin template has to be registered by then.
  p->coinPrefab = engine::Resources::LoadPrefab(EntitiesFolder + "coin");
}

// Built once on first use; registration and the path list read the same table and cannot disagree.
const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "pinata", BuildPinata},
      {EntitiesFolder + "golden-pinata", BuildGoldenPinata},
  };
  return entries;
}

}  // namespace

void RegisterPinataPrefabs() { Entries().Register(); }

const std::vector<std::string>& PinataPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
