#include "game/prefabs/LeverPrefabs.h"

#include "engine/physics/Collider.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/channels/Lever.h"
#include "game/entities/channels/PerpendicularRunway.h"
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

const Color Slot(0.25f, 0.27f, 0.33f);
const Color Handle(0.95f, 0.75f, 0.2f);
const Color Paddle(0.2f, 0.55f, 0.95f);
const Color LabelColor(1.0f, 1.0f, 1.0f);

constexpr float FullWidth = 6.0f;
constexpr float HandleHeight = 2.6f;
constexpr float LabelSize = 0.4f;

// The treats ride from about 1.3 to 2.9 above the runway: the probe reaches from the floor to above them.
constexpr float ProbeTop = 3.2f;

engine::TextMesh* ChannelLabel(GameObject& root, const Vector3& at) {
  engine::TextMesh* label = Label(root, at, LabelSize);
  label->SetColor(LabelColor);
  label->gameObject().SetActive(false);
  return label;
}

// A slot along the track shows the handle's travel; the handle stands on the cell's near edge, its paddle
// facing the treats, and leans about its foot.
void BuildLever(GameObject& root) {
  auto* lever = root.AddComponent<LeverEmitter>();
  OnSurfaceCell(*lever);
  lever->probeCentreHeight = 0.5f * ProbeTop;
  lever->probeHalfHeight = 0.5f * ProbeTop;
  const float travel = LeverEmitter::TravelEnd;
  Part(root, "Slot", P::Box({0.3f, 0.04f, travel + 0.6f}), Slot, {0.5f, 0.02f, 0.5f * travel});
  GameObject* handle = Child(root, "Handle");
  Part(*handle, "Stick", P::Cylinder(0.08f, HandleHeight), Handle, {0.5f, 0.5f * HandleHeight, 0.0f});
  Part(*handle, "Knob", P::Sphere(0.18f), Handle, {0.5f, HandleHeight, 0.0f});
  Part(*handle, "Paddle", P::RoundedBox({0.9f, 1.4f, 0.12f}, 0.05f), Paddle, {0.5f, 1.9f, -0.1f});
  lever->leverTransform = &handle->transform();
  lever->leverCollider = root.AddComponent<engine::BoxCollider>();
  lever->leverCollider->SetCenter({0.5f, 0.5f, 0.0f});
  lever->leverCollider->SetSize({1.0f, 1.0f, 0.3f});
  lever->channelTextMesh = ChannelLabel(root, {0.5f, HandleHeight + 0.6f, 0.0f});
}

// One choice of segment: hidden until unpacking picks it, one lever travel to the left of its place.
GameObject* Segment(GameObject& root, const char* name) {
  GameObject* segment = Child(root, name, {-LeverEmitter::TravelEnd, 0.0f, 0.0f});
  segment->SetActive(false);
  return segment;
}

// The entity covers the gap it leaves in the track; only its segments are floor, so the ground tests
// find nothing there until the lever has shifted the segment into place.
void BuildPerpendicularRunway(GameObject& root) {
  auto* receiver = root.AddComponent<PerpendicularRunwayLeverReceiver>();
  receiver->mapLayer = MapLayer::RunwayLayer;
  receiver->gridSize = {static_cast<int>(FullWidth), PerpendicularRunwayLength};
  const float length = static_cast<float>(PerpendicularRunwayLength);
  GameObject* wide = Segment(root, "Segment0");
  RunwaySlab(*wide, "Body", 0.5f * FullWidth, 0.5f * length, FullWidth, length);
  // The narrow choice leaves only the middle third of the track to cross on.
  GameObject* narrow = Segment(root, "Segment1");
  RunwaySlab(*narrow, "Body", 0.5f * FullWidth, 0.5f * length, FullWidth / 3.0f, length);
  receiver->segments = {&wide->transform(), &narrow->transform()};
  receiver->channelTextMesh = ChannelLabel(root, {0.5f * FullWidth, 1.0f, 0.5f * length});
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {EntitiesFolder + "lever-emitter", BuildLever},
      {EntitiesFolder + "perpendicular-runway-lever-receiver", BuildPerpendicularRunway},
  };
  return entries;
}

}  // namespace

void RegisterLeverPrefabs() { Entries().Register(); }

const std::vector<std::string>& LeverPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
