#include "game/prefabs/FinishPrefabs.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"

#include <functional>
#include <memory>

#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/finish/BigBoy.h"
#include "game/entities/finish/FinishLine.h"
#include "game/entities/finish/FinishLineSteps.h"
#include "game/entities/finish/MultiplierTower.h"

namespace Main::Prefabs {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Main::CoreModule;
namespace P = engine::Primitives;

constexpr float TrackWidth = 6.0f;
constexpr int OrdinarySteps = FinishLine::LastStep;
// Ordinary steps with a cheering character on the left edge.
constexpr bool HasCharacter(int step) { return step % 2 == 1; }
// Delivered treats stand on the right of each step, clear of the stack that runs on down the middle.
const Vector3 DeliverySpot(1.8f, 0.0f, 0.0f);
// The tower rises on the right of the last step, beside the runner's path.
const Vector3 TowerSpot(1.8f, 0.0f, 0.0f);
// The giant stands beyond the last step, facing the runner.
constexpr float GiantZ = 31.0f;

// Floor the runner keeps running on while it delivers.
engine::MeshRenderer* Slab(GameObject& parent, const char* name, float z, float length, const Color& color) {
  return FloorSlab(parent, name, 0.0f, z, TrackWidth, length, BaseColorMaterial(color));
}

// Lying on the step, its top towards +z, so it reads from the camera behind the runner.
engine::TextMesh* FloorLabel(GameObject& step) {
  engine::TextMesh* label = Label(step, {0.0f, 0.01f, 0.0f}, 0.9f);
  label->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  return label;
}

Color StepColor(int step) {
  float hue = 0.58f - 0.07f * static_cast<float>(step);
  if (hue < 0.0f) hue += 1.0f;
  return Color::HSVToRGB(hue, 0.45f, 1.0f);
}

engine::Animator* Character(GameObject& step, const Color& shirt) {
  GameObject* go = Child(step, "Character", {-2.1f, 0.0f, 0.3f});
  BaseColorPart(*go, "Body", P::Capsule(0.35f, 1.4f), shirt, {0.0f, 0.7f, 0.0f});
  BaseColorPart(*go, "Head", P::Sphere(0.3f), Color(1.0f, 0.85f, 0.7f), {0.0f, 1.65f, 0.0f});
  engine::MeshRenderer* hand =
      BaseColorPart(*go, "Hand", P::Sphere(0.13f), Color(1.0f, 0.85f, 0.7f), {0.45f, 1.45f, 0.0f});
  auto* animator = go->AddComponent<engine::Animator>();
  auto* character = go->AddComponent<FinishLineCharacter>();
  character->handTransform = &hand->transform();
  character->animator = animator;
  return animator;
}

template <class T>
T* Step(GameObject& root, int index) {
  GameObject* go = Child(root, index < OrdinarySteps ? "Step" : "FinalStep",
                         {0.5f * TrackWidth, 0.0f, FinishLine::DistanceBetweenSteps * static_cast<float>(index)});
  auto* step = go->AddComponent<T>();
  step->deliveryTarget = &Child(*go, "DeliveryTarget", DeliverySpot)->transform();
  return step;
}

// A big round fellow whose mouth is a dark slot that stretches down when blend shape 0 rises.
BigBoy* Giant(GameObject& root) {
  GameObject* go = Child(root, "BigBoy", {0.5f * TrackWidth, 0.0f, GiantZ});
  const Color skin(0.6f, 0.45f, 0.9f);
  // The giant fills half the screen at the finish, so its body and head keep finer outlines.
  BaseColorPart(*go, "Body", P::Capsule(1.7f, 5.0f, 24, 8), skin, {0.0f, 2.5f, 0.0f});
  for (float side : {-1.0f, 1.0f}) {
    engine::MeshRenderer* arm = BaseColorPart(*go, "Arm", P::Capsule(0.45f, 3.0f), skin, {2.0f * side, 2.6f, 0.0f});
    arm->transform().SetLocalEulerAngles({0.0f, 0.0f, 20.0f * side});
  }
  GameObject* head = Child(*go, "Head", {0.0f, 5.6f, 0.0f});
  BaseColorPart(*head, "Skull", P::Sphere(1.5f, 24, 16), Color(0.7f, 0.55f, 0.95f));
  for (float side : {-1.0f, 1.0f}) {
    BaseColorPart(*head, "Eye", P::Sphere(0.32f), Color::white, {0.5f * side, 0.4f, -1.25f});
    BaseColorPart(*head, "Pupil", P::Sphere(0.15f), Color(0.1f, 0.1f, 0.15f), {0.5f * side, 0.4f, -1.52f});
  }
  // Its own copy: the blend shape is added to it, and the box is shared with everything of that size.
  auto mouthMesh = std::make_shared<engine::Mesh>(*P::Box({1.1f, 0.14f, 0.3f}));
  std::vector<Vector3> open;
  for (const Vector3& v : mouthMesh->vertices()) open.push_back(v.y < 0.0f ? Vector3(0.0f, -0.8f, 0.0f) : Vector3());
  mouthMesh->AddBlendShapeFrame("MouthOpen", 100.0f, std::move(open));
  GameObject* mouth = Child(*head, "Mouth", {0.0f, -0.45f, -1.35f});
  auto* smr = mouth->AddComponent<engine::SkinnedMeshRenderer>();
  smr->SetSharedMesh(mouthMesh);
  smr->SetSharedMaterial(BaseColorMaterial(Color(0.45f, 0.05f, 0.12f)));

  auto* giant = go->AddComponent<BigBoy>();
  giant->headTransform = &head->transform();
  giant->deliveryTarget = &Child(*head, "MouthTarget", {0.0f, -0.6f, -1.6f})->transform();
  return giant;
}

FinishLineFinalStep* FinalStep(GameObject& root, BigBoy& giant) {
  auto* step = Step<FinishLineFinalStep>(root, OrdinarySteps);
  GameObject& go = step->gameObject();
  // Long enough for the runner's last deliveries and for the giant to stand on.
  step->meshRenderer = Slab(go, "Block", 4.5f, 12.0f, StepColor(OrdinarySteps));
  step->textMesh = FloorLabel(go);
  step->textMesh->transform().SetLocalPosition({-1.0f, 0.01f, 0.0f});
  step->Setup(step->meshRenderer->sharedMaterial(), FinishLineFinalStep::FirstMultiplier);
  // Treats from the ninth on are eaten: they fly into the giant's mouth.
  step->deliveryTarget = giant.DeliveryTarget();

  GameObject* anchor = Child(go, "Tower", TowerSpot);
  engine::MeshRenderer* base =
      BaseColorPart(*anchor, "Base", P::Box({2.0f, 0.1f, 2.0f}), Color(1.0f, 1.0f, 1.0f), {0.0f, 0.05f, 0.0f});
  // Unused blocks wait below the floor and come up one by one.
  step->multipliersTower = &Child(*anchor, "Blocks")->transform();
  step->towerMultiplierPrefab = engine::Resources::LoadPrefab(TowerMultiplierPrefabPath);
  step->meshRenderers = {step->meshRenderer, base};
  return step;
}

void Gate(GameObject& root) {
  GameObject* gate = Child(root, "Gate", {0.5f * TrackWidth, 0.0f, 0.0f});
  for (float side : {-1.0f, 1.0f})
    BaseColorPart(*gate, "Post", P::Cylinder(0.2f, 4.6f), Color::white,
                  {(0.5f * TrackWidth + 0.3f) * side, 2.3f, 0.0f});
  BaseColorPart(*gate, "Banner", P::Box({TrackWidth + 1.0f, 0.7f, 0.25f}), Color(0.95f, 0.3f, 0.45f),
                {0.0f, 4.4f, 0.0f});
  engine::TextMesh* text = Label(*gate, {0.0f, 4.4f, -0.14f}, 0.35f);
  text->SetText("FINISH");
}

// Origin at the track's left edge; the line is at local z = 0 and the steps follow along +z.
void BuildFinishLine(GameObject& root) {
  auto* line = root.AddComponent<FinishLine>();
  line->mapLayer = MapLayer::RunwayLayer;
  line->gridSize = {static_cast<int>(TrackWidth), 1};
  Gate(root);
  for (int i = 0; i < OrdinarySteps; ++i) {
    FinishLineStep* step = HasCharacter(i) ? Step<FinishLineStepWithCharacter>(root, i) : Step<FinishLineStep>(root, i);
    GameObject& go = step->gameObject();
    step->meshRenderer = Slab(go, "Block", 0.0f, FinishLine::DistanceBetweenSteps, StepColor(i));
    step->textMesh = FloorLabel(go);
    step->Setup(step->meshRenderer->sharedMaterial(), FinishLine::SaleMultiplier(i));
    if (auto* cheering = dynamic_cast<FinishLineStepWithCharacter*>(step))
      cheering->characterAnimator = Character(go, StepColor(i + 4));
    line->steps.push_back(step);
  }
  BigBoy* giant = Giant(root);
  line->steps.push_back(FinalStep(root, *giant));
  line->bigBoy = giant;
  SetLayerInChildren(root, CoreModule::PhysicsLayers::Runway);
}

// One unit tall above its origin, so a block resting at the tower's reference height sits on it.
void BuildTowerMultiplier(GameObject& root) {
  auto* block = root.AddComponent<TowerMultiplier>();
  GameObject* scale = Child(root, "Scale", {0.0f, 0.5f, 0.0f});
  block->scaleTransform = &scale->transform();
  // Forty of these stand in the tower; their rounding is a few pixels wide, one step a side is enough.
  block->meshRenderer = BaseColorPart(*scale, "Block", P::RoundedBox({1.6f, 0.92f, 1.6f}, 0.08f, 1), Color::white);
  block->textMesh = Label(*scale, {0.0f, 0.0f, -0.81f}, 0.35f);
  SetLayerInChildren(root, CoreModule::PhysicsLayers::Runway);
}

const PrefabTable& Entries() {
  static const PrefabTable entries = {
      {std::string(FinishLinePrefabPath), BuildFinishLine},
      {std::string(TowerMultiplierPrefabPath), BuildTowerMultiplier},
  };
  return entries;
}

}  // namespace

void RegisterFinishPrefabs() { Entries().Register(); }

const std::vector<std::string>& FinishPrefabPaths() { return Entries().paths(); }

}  // namespace Main::Prefabs
