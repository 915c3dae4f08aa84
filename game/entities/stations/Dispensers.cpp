/*
 * Runs the stations that pour juice, ice cream or frozen yogurt into a treat. For juice and
 * yogurt, unpacked flex data picks the colour and paints the machine; the ice cream stations take
 * a fixed id from ColorID. A trigger contact is narrowed to a treat by StationTreat, and the
 * palette id then goes to the treat's AddJuice. Valves, cone and rotator are placed directly from
 * the game clock, while the yogurt grinders and bucket advance by frame time.
 */
#include "game/entities/stations/Dispensers.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/level/LevelInfo.h"
#include "game/entities/stations/StationContact.h"
#include "game/entities/stations/StationLook.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

const char* const JuiceFillPath = "Prefabs/Core/VFX/juice-fill";
constexpr float JuiceFillHeight = 1.25f;
constexpr float JuiceValveSway = 0.03f;
constexpr float JuiceValveRate = 5.0f;
// Peak angle to either side, so a full swing covers 30 degrees.
constexpr float SwingDegrees = 15.0f;
constexpr float BucketShiftInterval = 0.04f;
constexpr float BucketJitter = 0.04f;
// In one shift interval the bucket can travel 2.0 * 0.04 = 0.08, just enough to cross from one
// side of its jitter sphere to the other.
constexpr float BucketSpeed = 2.0f;

// A valve going round its circle in the station's plane, from the clock so like stations turn in step.
void CircleValve(engine::Transform* valve, float radius, float turnsPerSecond) {
  if (!valve) return;
  // At 0.5 turns per second, 0.5 s on the clock gives 90 degrees, which puts the valve at (0, 0,
  // radius) about its parent's origin.
  const float phi = 360.0f * turnsPerSecond * engine::Time::time() * engine::Mathf::Deg2Rad;
  valve->SetLocalPosition({radius * std::cos(phi), 0.0f, radius * std::sin(phi)});
}

// Speed is in radians per second, not turns: 0.8 gives one full swing in about 7.9 s. The local
// rotation is replaced whole, so a tilt set in the template does not survive.
void Swing(engine::Transform* t, float speed) {
  if (t)
    t->SetLocalRotation(
        engine::Quaternion::AngleAxis(SwingDegrees * std::sin(engine::Time::time() * speed), Vector3::forward));
}

// The palette colour at id, or none (logged) when the level has no such entry. Outside a level scene
// (a template looked at on its own) the palette is that of a level without juices.
const engine::Color* PaletteColor(int32_t id) {
  static const std::vector<engine::Color> noLevelPalette = LevelInfo::BuildPalette(nullptr);
  // The result points into whichever palette is chosen here, so callers use it at once and do not
  // keep it.
  const auto* palette = LevelInfo::Instance ? &LevelInfo::Instance->LevelColors() : &noLevelPalette;
  if (id >= 0 && static_cast<size_t>(id) < palette->size()) return &(*palette)[static_cast<size_t>(id)];
  engine::Log::Error("Juice dispenser: colour id " + std::to_string(id) + " is not in the level palette.");
  return nullptr;
}

}  // namespace

// ---- JuiceDispenser -------------------------------------------------------------------------------

bool JuiceDispenser::UnpackFlexData(const FlexDataList& flexData) {
  // Read into a local first, so a refused id leaves colorID and the painted colours as they were.
  int32_t id = 0;
  if (!UnpackFields(flexData, id)) return false;
  const engine::Color* color = PaletteColor(id);
  if (!color) return false;
  colorID = id;
  if (juiceMeshRenderer) juiceMeshRenderer->material()->SetColor("_Color", *color);
  for (engine::ParticleSystem* ps : particles) SetStartColor(ps, *color);
  return true;
}

void JuiceDispenser::Update() {
  if (!valveTransform) return;
  // Only x is replaced; y and z keep the valve's current place. The sway runs 0.03 either side of
  // x = 0, once in about 1.26 s.
  Vector3 p = valveTransform->localPosition();
  p.x = JuiceValveSway * std::sin(JuiceValveRate * engine::Time::time());
  valveTransform->SetLocalPosition(p);
}

void JuiceDispenser::OnTriggerEnter(engine::Collider& other) {
  Glacette* treat = StationTreat(other);
  if (!treat) return;
  // The burst shows whether or not the treat takes the juice.
  if (const engine::Prefab* effect = engine::Resources::LoadPrefab(JuiceFillPath)) {
    engine::GameObject* vfx =
        engine::Instantiate(*effect, treat->transform().position() + Vector3(0, JuiceFillHeight, 0),
                            engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    // The lookup can fail for a colorID that did not come through UnpackFlexData; the burst then
    // keeps the prefab's colours, and the id still goes to AddJuice.
    if (const engine::Color* color = PaletteColor(colorID)) SetStartColorInChildren(*vfx, *color);
  }
  treat->AddJuice(colorID);
}

// ---- IceCreamDispenser ----------------------------------------------------------------------------

void IceCreamDispenser::Update() {
  Swing(coneTransform, coneAnimationSpeed);
  CircleValve(valveTransform, valveRadius, valveSpeed);
}

void IceCreamDispenser::OnTriggerEnter(engine::Collider& other) {
  // ColorID is virtual, so the chocolate station pours 21 through this same handler instead of 11.
  if (Glacette* treat = StationTreat(other)) treat->AddJuice(ColorID());
}

// ---- FrozenYogurtDispenser ------------------------------------------------------------------------

engine::Color FrozenYogurtDispenser::GetFrozenYogurtColor(CoreModule::FrozenYogurt frozenYogurt) {
  switch (frozenYogurt) {
    case CoreModule::FrozenYogurt::Mangoes: return MangoesColor;
    case CoreModule::FrozenYogurt::Berries: return BerriesColor;
    default: return StrawberriesColor;
  }
}

int32_t FrozenYogurtDispenser::GetColorID(CoreModule::FrozenYogurt frozenYogurt) {
  switch (frozenYogurt) {
    case CoreModule::FrozenYogurt::Mangoes: return 24;
    case CoreModule::FrozenYogurt::Berries: return 23;
    default: return 22;
  }
}

bool FrozenYogurtDispenser::UnpackFlexData(const FlexDataList& flexData) {
  // Stored straight into the member, since nothing below refuses a value. An unknown flavour is
  // kept and packed again as it came; it paints and pours as strawberry but shows no decoration.
  if (!UnpackFields(flexData, frozenYogurt)) return false;
  const auto flavour = static_cast<CoreModule::FrozenYogurt>(frozenYogurt);
  engine::Color color = GetFrozenYogurtColor(flavour);
  // Forces the paint and both particle systems opaque, whatever alpha the flavour's colour
  // carries.
  color.a = 1.0f;
  if (frozenYogurtMeshRenderer) frozenYogurtMeshRenderer->material()->SetColor("_BaseColor", color);
  SetStartColor(flowPS, color);
  SetStartColor(collisionPS, color);
  const struct {
    engine::GameObject* decoration;
    CoreModule::FrozenYogurt flavour;
  } decorations[] = {{strawberries, CoreModule::FrozenYogurt::Strawberries},
                     {berries, CoreModule::FrozenYogurt::Berries},
                     {mangoes, CoreModule::FrozenYogurt::Mangoes}};
  // Sets each decoration on or off, so unpacking a second flavour also hides the first one's.
  for (const auto& d : decorations)
    if (d.decoration) d.decoration->SetActive(d.flavour == flavour);
  return true;
}

void FrozenYogurtDispenser::Update() {
  const float t = engine::Time::time();
  const float dt = engine::Time::deltaTime();
  if (t >= shiftTimeStamp + BucketShiftInterval) {
    // Stamped with the current time rather than the old stamp plus the interval, so a long frame
    // causes one shift and no run of catch-up shifts.
    shiftTimeStamp = t;
    // Normalizing puts the target on the sphere's surface, 0.04 from the local origin, instead of
    // somewhere inside it.
    targetBucketPosition = engine::Random::insideUnitSphere().normalized() * BucketJitter;
  }
  // Degrees for this frame: one turn per second over a 0.02 s frame is 7.2. The two grinders take
  // the same angle about opposite axes, so they counter-rotate.
  const float turn = dt * 360.0f * grindersSpeed;
  if (grinders[0]) grinders[0]->Rotate(Vector3::up, turn);
  if (grinders[1]) grinders[1]->Rotate(Vector3::down, turn);
  if (bucket)
    bucket->SetLocalPosition(Vector3::MoveTowards(bucket->localPosition(), targetBucketPosition, BucketSpeed * dt));
  CircleValve(valveTransform, valveCircleRadius, valveSpeed);
  Swing(rotatorTransform, rotatorAnimationSpeed);
}

void FrozenYogurtDispenser::OnTriggerEnter(engine::Collider& other) {
  if (Glacette* treat = StationTreat(other))
    treat->AddJuice(GetColorID(static_cast<CoreModule::FrozenYogurt>(frozenYogurt)));
}

}  // namespace Main::CoreModule
