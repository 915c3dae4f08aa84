#include "game/prefabs/ChannelPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/channels/Receivers.h"
#include "game/entities/pickups/Pickups.h"
#include "game/prefabs/RunwayLook.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

const Color ButtonRed(0.95f, 0.25f, 0.3f);
const Color ButtonBase(0.35f, 0.35f, 0.42f);
const Color Sparkle(1.0f, 0.95f, 0.6f);
const Color Wood(0.78f, 0.55f, 0.32f);
const Color DoorColor(0.55f, 0.6f, 0.7f);
const Color PlatformColor(0.85f, 0.88f, 0.95f);

constexpr float LabelHeight = 1.5f;
constexpr float LabelSize = 0.25f;
constexpr int PlatformMolds = 6;
// The halves rest beside the track and slide in by 5 to meet at its middle.
constexpr float HalfWidth = 3.2f;
constexpr float HalfRest = 5.0f + 0.5f * HalfWidth;
constexpr float DeckThickness = 0.5f;
// Narrow enough that a runner beside the middle finds no ground until the halves close.
constexpr float ClosedGapWidth = 0.2f;
constexpr float DoorWidth = 2.25f;
constexpr float DoorLength = 4.5f;
constexpr float DoorThickness = 0.04f;
constexpr float TrackWidth = 6.0f;
// The pit in the middle of a platform's floor, which the closed doors cover.
constexpr float PitSide = 2.0f * DoorWidth;
constexpr float PitMargin = 0.5f * (TrackWidth - PitSide);
constexpr float PlatformDeckY = -1.5f;

// The channel label, hidden outside the editor.
engine::TextMesh* ChannelLabel(GameObject& root, const Vector3& at = CellCentre + Vector3(0.0f, LabelHeight, 0.0f)) {
  engine::TextMesh* label = Label(root, at, LabelSize);
  label->gameObject().SetActive(false);
  return label;
}

engine::ParticleSystem* IdleSparkles(GameObject& parent) {
  GameObject* go = Child(parent, "Sparkles", {0.0f, 0.2f, 0.0f});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.loop = true;
  main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
  main.startSpeed = engine::MinMaxCurve(0.3f, 0.6f);
  main.startSize = engine::MinMaxCurve(0.04f, 0.08f);
  main.startColor = engine::MinMaxGradient(Color::white, Sparkle);
  ps->emission().rateOverTime = engine::MinMaxCurve(6.0f);
  ps->shape().shapeType = engine::ParticleSystemShapeType::Hemisphere;
  ps->shape().radius = 0.4f;
  go->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  go->AddComponent<engine::ParticleSystemRenderer>();
  return ps;
}

// A floor button: its trigger column reaches the stack's treats, its cap bobs on the cell centre.
void BuildTriggerButton(GameObject& root) {
  auto* b = root.AddComponent<TriggerButton>();
  StationOnSurfaceCell(root, *b);
  GameObject* holder = Child(root, "Button", CellCentre);
  Part(*holder, "Base", P::Cylinder(0.45f, 0.1f), ButtonBase, {0.0f, 0.05f, 0.0f});
  GameObject* cap = Child(*holder, "Cap");
  Part(*cap, "Top", P::Cylinder(0.35f, 0.25f), ButtonRed, {0.0f, 0.2f, 0.0f});
  b->buttonTransform = &cap->transform();
  b->sparklesPS = IdleSparkles(*holder);
  GameObject* vfx = Child(*holder, "TriggerVFX", {0.0f, 0.3f, 0.0f}, {-90.0f, 0.0f, 0.0f});
  auto* burst = Burst(*vfx, 0.4f, {0.3f, 0.5f}, {0.06f, 0.12f}, {ButtonRed, Color::white}, 16.0f);
  burst->main().startSpeed = engine::MinMaxCurve(2.0f, 3.5f);
  burst->shape().shapeType = engine::ParticleSystemShapeType::Hemisphere;
  vfx->SetActive(false);
  b->triggerVFX = vfx;
  b->channelTextMesh = ChannelLabel(root);
}

// A full-width runway piece whose own floor or lack of it is the template's; railings on both edges.
void SpanningPiece(Entity& e, int length) {
  e.mapLayer = MapLayer::RunwayLayer;
  e.gridSize = {static_cast<int>(TrackWidth), length};
  e.leftRailingsEnabled = true;
  e.rightRailingsEnabled = true;
}

// A half-bridge resting beside the track on the given side (-1 left, 1 right) with two docks on it.
Transform* HalfBridge(GameObject& root, BridgeTriggerReceiver& b, const char* name, float side) {
  const float length = static_cast<float>(BridgeLength);
  GameObject* pivot = Child(root, name, {0.5f * TrackWidth + side * HalfRest, -0.5f * DeckThickness, 0.5f * length});
  engine::MeshRenderer* deck =
      MeshChild(*pivot, "Deck", P::Box({HalfWidth, DeckThickness, length}), ColorMaterial(Wood));
  for (float z : {-0.25f * length, 0.25f * length})
    b.dockTransforms.push_back(
        &Child(deck->gameObject(), "Dock", Vector3(0.0f, 0.5f * DeckThickness, z) - CellCentre)->transform());
  return &deck->transform();
}

// The piece is the gap itself: no floor, only the walkway along the track's middle.
void BuildBridgeTriggerReceiver(GameObject& root) {
  auto* b = root.AddComponent<BridgeTriggerReceiver>();
  SpanningPiece(*b, BridgeLength);
  const float length = static_cast<float>(BridgeLength);
  GameObject* walkway = Child(root, "Walkway");
  walkway->SetLayer(PhysicsLayers::Runway);
  b->boxCollider = walkway->AddComponent<engine::BoxCollider>();
  b->boxCollider->SetCenter({0.5f * TrackWidth, -0.5f * SlabThickness, 0.5f * length});
  b->boxCollider->SetSize({ClosedGapWidth, SlabThickness, length});
  b->leftBridge = HalfBridge(root, *b, "Left", -1.0f);
  b->rightBridge = HalfBridge(root, *b, "Right", 1.0f);
  b->channelTextMesh = ChannelLabel(root, {0.5f * TrackWidth, LabelHeight, 0.5f * length});
}

// A walkable box of the runway layer on go, its top at y = top.
void WalkableTop(GameObject& go, float top, float width, float length) {
  go.SetLayer(PhysicsLayers::Runway);
  auto* collider = go.AddComponent<engine::BoxCollider>();
  collider->SetCenter({0.0f, top - 0.5f * SlabThickness, 0.0f});
  collider->SetSize({width, SlabThickness, length});
}

// A platform's floor round its pit, the doors over the pit and the sunk platform under them. The doors
// and the platform are walkable in turn, so a runner crossing the pit finds ground however far it rose.
template <class T>
GameObject* DoorsAndLift(GameObject& root, T& r) {
  SpanningPiece(r, PlatformLength);
  const float length = static_cast<float>(PlatformLength);
  const auto floor = RunwayLook::BodyMaterial();
  const float mid = 0.5f * TrackWidth, midZ = 0.5f * length;
  for (float x : {0.5f * PitMargin, TrackWidth - 0.5f * PitMargin})
    FloorSlab(root, "Floor", x, midZ, PitMargin, length, floor);
  const float endLength = 0.5f * (length - PitSide);
  for (float z : {0.5f * endLength, length - 0.5f * endLength})
    FloorSlab(root, "Floor", mid, z, PitSide, endLength, floor);

  const Vector3 pit(mid, 0.0f, midZ);
  GameObject* doors = Child(root, "Doors", pit + Vector3(0.0f, 0.5f * DoorThickness, 0.0f));
  for (float side : {-1.0f, 1.0f}) {
    GameObject* pivot = Child(*doors, side < 0.0f ? "LeftDoor" : "RightDoor", {side * 0.5f * DoorWidth, 0.0f, 0.0f});
    engine::MeshRenderer* door =
        MeshChild(*pivot, "Door", P::Box({DoorWidth, DoorThickness, DoorLength}), ColorMaterial(DoorColor));
    WalkableTop(door->gameObject(), 0.5f * DoorThickness, DoorWidth, DoorLength);
    (side < 0.0f ? r.leftDoor : r.rightDoor) = &door->transform();
  }
  GameObject* lift = Child(*Child(root, "Lift", pit), "Platform");
  Part(*lift, "Deck", P::Cylinder(2.0f, 0.1f), PlatformColor, {0.0f, PlatformDeckY - 0.05f, 0.0f});
  WalkableTop(*Child(*lift, "Ground"), PlatformDeckY, PitSide, PitSide);
  r.liftPlatform = &lift->transform();
  r.channelTextMesh = ChannelLabel(root, pit + Vector3(0.0f, LabelHeight, 0.0f));
  return lift;
}

void BuildMoldsPlatform(GameObject& root) {
  auto* r = root.AddComponent<MoldsPlatformTriggerReceiver>();
  GameObject* lift = DoorsAndLift(root, *r);
  for (int i = 0; i < PlatformMolds; ++i) {
    GameObject* mold = engine::Instantiate(EntitiesFolder + "mold", &lift->transform());
    mold->SetActive(false);
    r->molds.push_back(&mold->transform());
  }
}

void BuildPowerUpPlatform(GameObject& root) {
  auto* r = root.AddComponent<PowerUpPlatformTriggerReceiver>();
  GameObject* lift = DoorsAndLift(root, *r);
  GameObject* dispenser = engine::Instantiate(EntitiesFolder + "power-up-dispenser", &lift->transform());
  dispenser->transform().SetLocalPosition(Vector3(0.0f, PlatformDeckY, 0.0f) - CellCentre);
  r->powerUpDispenser = dispenser->GetComponent<PowerUpDispenser>();
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "trigger-button", BuildTriggerButton},
      {EntitiesFolder + "bridge-trigger-receiver", BuildBridgeTriggerReceiver},
      {EntitiesFolder + "molds-platform-trigger-receiver", BuildMoldsPlatform},
      {EntitiesFolder + "power-up-platform-trigger-receiver", BuildPowerUpPlatform},
  };
  return entries;
}

}  // namespace

void RegisterChannelPrefabs() { Entries().Register(); }

const std::vector<std::string>& ChannelPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
