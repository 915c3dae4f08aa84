/*
 * Assembles the finishing stations from coloured primitives and hands the parts that move or
 * change to the station component as pointers. One table pairs the template paths with their
 * builders, and both public functions read it, so the registered templates and the listed paths
 * cannot drift apart. Left and right halves share a builder and differ only by a flipped flag. The
 * spray and shake stations lay their parts out around HalfStationCentre, whereas the freezers
 * measure from a corner of their floor, with x running from 0 to the width.
 */
#include "game/prefabs/FinishingStationPrefabs.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/effects/JuiceFillVFX.h"
#include "game/effects/SprayCanAnimator.h"
#include "game/entities/stations/FinishingStations.h"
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
const Color Frost(0.7f, 0.9f, 1.0f, 0.5f);
const Color FreezerBody(0.55f, 0.78f, 0.95f);
const Color ArrowColor(1.0f, 0.85f, 0.2f);
// The stack's treats ride from about 1.4 to 3 above the runway; the spray can hangs above them.
constexpr float CanHeight = 3.4f;
// The length is a whole number because it also goes into gridSize. The widths are cast to int
// there, so a fractional width would lose its fraction in the grid while the meshes kept it.
constexpr int FreezerLength = 3;
constexpr float FreezerHeight = 4.0f;
constexpr float HalfWidth = 3.0f;
constexpr float WholeWidth = 6.0f;

// A mist of glitter paint over a treat; the spray turns it so that its +z points up.
void BuildSprayPaint(GameObject& root) {
  auto* ps = Burst(root, 0.4f, {0.3f, 0.5f}, {0.04f, 0.09f}, engine::MinMaxGradient(Color::white), 24.0f);
  // Two-value curves draw a random value between their ends for each particle, so the mist spreads
  // unevenly; the positive gravity modifier then pulls it back down.
  ps->main().startSpeed = engine::MinMaxCurve(1.0f, 2.2f);
  ps->main().gravityModifier = engine::MinMaxCurve(0.4f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Cone;
  ps->shape().angle = 55.0f;
  ps->shape().radius = 0.3f;
  root.AddComponent<JuiceFillVFX>();
}

// The can waits up beside its post on the half's outer side and swings in over the middle of the half,
// spraying the floor under it.
void BuildGlitterSpray(GameObject& root, bool flipped) {
  auto* s = HalfStation<GlitterSpray>(root, flipped);
  // The x offsets and the tilt are multiplied by this factor, so one set of numbers serves both
  // halves and a mirrored copy needs no second layout.
  const float side = OuterSide(flipped);
  const Vector3 tilt(0.0f, 0.0f, side * 60.0f);
  // Placed at half its height so that it stands on the floor: 3.4 + 0.8 gives a 4.2 tall post
  // centred at 2.1. The waiting anchor at 4.3 is then just above its top.
  Part(root, "Post", P::Cylinder(0.06f, CanHeight + 0.8f, 10), Steel,
       HalfStationCentre + Vector3(side * 0.7f, 0.5f * (CanHeight + 0.8f), 0.0f));
  GameObject* pre =
      Child(root, "PreSprayingAnchor", HalfStationCentre + Vector3(side * 0.7f, CanHeight + 0.9f, 0.0f), tilt);
  GameObject* spraying = Child(root, "SprayingAnchor", HalfStationCentre + Vector3(0.0f, CanHeight, 0.0f));
  // The can starts in the waiting pose. It and both anchors are direct children of the root, so
  // their local positions are in the same space and can be copied as they are.
  GameObject* can = Child(root, "SprayCan", pre->transform().localPosition(), tilt);
  s->sprayCanMeshRenderer = BaseColorPart(*can, "Can", P::Capsule(0.16f, 0.6f), Color::white);
  Part(*can, "Cap", P::Cylinder(0.07f, 0.12f), Steel, {0.0f, 0.36f, 0.0f});
  Part(*can, "Nozzle", P::Cone(0.06f, 0.12f), Steel, {0.0f, -0.36f, 0.0f}, {180.0f, 0.0f, 0.0f});
  // A child of the can, so it follows the swing and the tilt. At 0.45 below the can's centre it
  // sits just past the nozzle, whose tip is at 0.36 + 0.06 = 0.42.
  GameObject* anchor = Child(*can, "SprayAnchor", {0.0f, -0.45f, 0.0f});
  auto* wobble = can->AddComponent<SprayCanAnimator>();
  // Disabled in the template, so the can hangs still until the component is enabled through the
  // station's animator pointer.
  wobble->SetEnabled(false);
  s->sprayAnchor = &anchor->transform();
  s->preSprayingAnchor = &pre->transform();
  s->sprayingAnchor = &spraying->transform();
  s->sprayTransform = &can->transform();
  s->animator = wobble;

  s->paintMeshRenderer = BaseColorPart(root, "Paint", P::Box({0.9f, 0.02f, 0.9f}), Color::white,
                                       HalfStationCentre + Vector3(0.0f, 0.01f, 0.0f));
  // The floor paint begins unfilled; the station keeps the renderer so that the amount can be
  // raised later.
  s->paintMeshRenderer->material()->SetFloat("_FillAmount", 0.0f);
  // Shifted towards the inner side, and raised so that it shows over the paint: the paint slab
  // spans heights 0 to 0.02, the puddle 0.01 to 0.03.
  s->puddleMeshRenderer = BaseColorPart(root, "Puddle", P::Cylinder(0.3f, 0.02f), Color::white,
                                        HalfStationCentre + Vector3(-side * 0.25f, 0.02f, 0.25f));
  GameObject* hit = Child(root, "FloorPaintHit", HalfStationCentre, {-90.0f, 0.0f, 0.0f});
  auto* ps = hit->AddComponent<engine::ParticleSystem>();
  ps->main().loop = true;
  ps->main().startLifetime = engine::MinMaxCurve(0.2f, 0.35f);
  ps->main().startSpeed = engine::MinMaxCurve(0.8f, 1.4f);
  ps->main().startSize = engine::MinMaxCurve(0.04f, 0.08f);
  // The cap leaves ample room: 20 particles a second living at most 0.35 seconds make about 7
  // alive at once.
  ps->main().maxParticles = 30;
  ps->emission().rateOverTime = engine::MinMaxCurve(20.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Cone;
  ps->shape().angle = 50.0f;
  hit->AddComponent<engine::ParticleSystemRenderer>();
  // The system loops, so its object stays inactive until there is paint hitting the floor;
  // otherwise it would spray from the moment the station appears.
  hit->SetActive(false);
  s->floorPaintHitPS = ps;
}

// A shaker cup that spins and bobs over the middle of the half, under an arrow that points the way in.
void BuildShakeStation(GameObject& root, bool flipped) {
  auto* s = HalfStation<ShakeStation>(root, flipped);
  Part(root, "Post", P::Cylinder(0.06f, CanHeight + 0.3f, 10), Steel,
       HalfStationCentre + Vector3(OuterSide(flipped) * 0.62f, 0.5f * (CanHeight + 0.3f), 0.0f));
  GameObject* holder = Child(root, "ShakerHolder", HalfStationCentre + Vector3(0.0f, CanHeight, 0.0f));
  // The holder fixes the place and the shaker sits at its origin, so the shaker's local position
  // and rotation can be animated around zero without knowing where the station stands.
  GameObject* shaker = Child(*holder, "Shaker");
  Part(*shaker, "Cup", P::Cylinder(0.25f, 0.5f), Steel);
  Part(*shaker, "Lid", P::Cone(0.25f, 0.25f), Color(1.0f, 0.55f, 0.75f), {0.0f, 0.37f, 0.0f});
  s->shaker = &shaker->transform();
  GameObject* arrow = Child(root, "Arrow", HalfStationCentre + Vector3(0.0f, CanHeight + 1.0f, 0.0f));
  // The half turn points the cone's tip downwards, with the shaft above it, so the arrow aims at
  // the shaker below.
  Part(*arrow, "Head", P::Cone(0.2f, 0.35f), ArrowColor, {}, {180.0f, 0.0f, 0.0f});
  Part(*arrow, "Shaft", P::Box({0.1f, 0.35f, 0.1f}), ArrowColor, {0.0f, 0.35f, 0.0f});
  s->arrow = arrow;
}

// A frosted arch over its own floor: pillars on both edges, a roof and a cold haze inside; the trigger
// fills the arch. The half freezer draws what it takes towards its middle.
template <class T>
T* BuildFreezer(GameObject& root, float width, bool flipped) {
  auto* f = root.AddComponent<T>();
  root.SetLayer(PhysicsLayers::Runway);
  f->mapLayer = MapLayer::RunwayLayer;
  f->gridSize = {static_cast<int>(width), FreezerLength};
  f->isFlipped = flipped;
  // An exact float comparison works here because callers pass the HalfWidth and WholeWidth
  // constants themselves; a computed width might miss.
  const bool whole = width == WholeWidth;
  // A whole freezer has railings on both sides. A half has one only on its outer edge, left when
  // unflipped and right when flipped, which leaves the side facing the other half open.
  f->leftRailingsEnabled = whole || !flipped;
  f->rightRailingsEnabled = whole || flipped;
  const float mid = 0.5f * width;
  const auto length = static_cast<float>(FreezerLength);
  RunwaySlab(root, "Floor", mid, 0.5f * length, width, length);
  // Each pillar is 0.3 wide and centred 0.15 in from an edge, so its outer face is flush with the
  // floor: x = 0.15 and 5.85 on a whole freezer, 0.15 and 2.85 on a half.
  for (float x : {0.15f, width - 0.15f})
    Part(root, "Pillar", P::Box({0.3f, FreezerHeight, length}), FreezerBody, {x, 0.5f * FreezerHeight, 0.5f * length});
  Part(root, "Roof", P::RoundedBox({width, 0.4f, length}, 0.1f), FreezerBody,
       {mid, FreezerHeight + 0.2f, 0.5f * length});
  // Taking 0.6 off the width fits the haze between the two pillars, and the trigger below uses the
  // same inner width. In height it spans 0.1 to 3.9, clear of both the floor and the roof's
  // underside at 4.0.
  Part(root, "Haze", P::Box({width - 0.6f, FreezerHeight - 0.2f, length - 0.2f}), Frost,
       {mid, 0.5f * FreezerHeight, 0.5f * length});
  Trigger(root, {mid, 0.5f * StationTriggerHeight, 0.5f * length}, {width - 0.6f, StationTriggerHeight, length});
  return f;
}

void BuildFreezerHalf(GameObject& root, bool flipped) {
  auto* f = BuildFreezer<FreezerHalf>(root, HalfWidth, flipped);
  // The anchor lies at the middle of the 3 by 3 floor, (1.5, -1, 1.5), one unit below the runway,
  // so the pull towards it is also downwards.
  GameObject* anchor = Child(root, "VacuumAnchor", {0.5f * HalfWidth, -1.0f, 0.5f * FreezerLength});
  f->vacuumAnchor = &anchor->transform();
}

const PrefabTable& Entries() {
  // Built once, on the first call. The lambdas fix the flipped flag and the width for each path;
  // the whole freezer covers both halves and so has no flipped entry.
  static const PrefabTable entries = {
      {EntitiesFolder + "glitter-spray", [](GameObject& r) { BuildGlitterSpray(r, false); }},
      {EntitiesFolder + "glitter-spray-flipped", [](GameObject& r) { BuildGlitterSpray(r, true); }},
      {EntitiesFolder + "shake-station", [](GameObject& r) { BuildShakeStation(r, false); }},
      {EntitiesFolder + "shake-station-flipped", [](GameObject& r) { BuildShakeStation(r, true); }},
      {EntitiesFolder + "freezer-whole", [](GameObject& r) { BuildFreezer<FreezerWhole>(r, WholeWidth, false); }},
      {EntitiesFolder + "freezer-half", [](GameObject& r) { BuildFreezerHalf(r, false); }},
      {EntitiesFolder + "freezer-half-flipped", [](GameObject& r) { BuildFreezerHalf(r, true); }},
      {VfxFolder + "spray-paint", BuildSprayPaint},
  };
  return entries;
}

}  // namespace

void RegisterFinishingStationPrefabs() { Entries().Register(); }

const std::vector<std::string>& FinishingStationPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
