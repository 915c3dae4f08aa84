/*
 * Small builders that object templates are assembled from, layered so that the larger ones call
 * the smaller. Painted parts go through MeshChild, which itself starts from Child; stations set
 * the entity's placement fields and then add a trigger box sized from the shared constants. Sizes
 * and positions are in the parent's local space, with an entity's origin on the corner of its
 * footprint. The functions keep no state, and the pointers they return are for further set-up by
 * the caller.
 */
#include "game/prefabs/TemplateKit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/entities/base/Entity.h"
#include "game/prefabs/EntityPrefabs.h"

namespace Main::Prefabs {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The object is created under its parent first, so the position set next is relative to that
// parent.
GameObject* Child(GameObject& parent, const char* name, const Vector3& position) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(position);
  return go;
}

// The three-argument overload does the placing; this one has no default for euler, so the inner
// call cannot come back here.
GameObject* Child(GameObject& parent, const char* name, const Vector3& position, const Vector3& euler, float scale) {
  GameObject* go = Child(parent, name, position);
  go->transform().SetLocalEulerAngles(euler);
  go->transform().SetLocalScale({scale, scale, scale});
  return go;
}

// Goes depth first through the tree as it is now. Children added afterwards keep their own layer,
// so call this once the template is complete.
void SetLayerInChildren(GameObject& root, int layer) {
  root.SetLayer(layer);
  for (engine::Transform* child : root.transform().children()) SetLayerInChildren(child->gameObject(), layer);
}

// Makes a new material on each call, so recolouring one part later leaves the others alone. To
// share a material between parts, create it once and pass it to MeshChild.
std::shared_ptr<engine::Material> ColorMaterial(const Color& color, const char* shader) {
  auto material = std::make_shared<engine::Material>(shader);
  material->SetColor(color);
  return material;
}

// Differs from ColorMaterial in the property it writes: code that recolours such a part must set
// "_BaseColor" as well.
std::shared_ptr<engine::Material> BaseColorMaterial(const Color& color) {
  auto material = std::make_shared<engine::Material>("Standard");
  material->SetColor("_BaseColor", color);
  return material;
}

// The scale stays at 1, so the mesh has to come in its final size.
engine::MeshRenderer* MeshChild(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, const Vector3& position,
                                const Vector3& euler) {
  GameObject* go = Child(parent, name, position, euler);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

engine::MeshRenderer* Part(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, const Color& color,
                           const Vector3& position, const Vector3& euler, const char* shader) {
  return MeshChild(parent, name, std::move(mesh), ColorMaterial(color, shader), position, euler);
}

engine::MeshRenderer* BaseColorPart(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                    const Color& color, const Vector3& position, const Vector3& euler) {
  return MeshChild(parent, name, std::move(mesh), BaseColorMaterial(color), position, euler);
}

// Relies on filter and renderer sharing one object, as MeshChild sets them up.
engine::MeshFilter* FilterOf(const engine::MeshRenderer& renderer) {
  return renderer.gameObject().GetComponent<engine::MeshFilter>();
}

GameObject* FruitRow(GameObject& parent, const char* name, const Vector3& position, const Color& color, float radius,
                     float spacing) {
  GameObject* row = Child(parent, name, position);
  // Runs over -1, 0 and 1 so the row is centred on its own origin: a spacing of 0.4 puts fruit at
  // -0.4, 0 and 0.4 along x.
  for (int i = -1; i <= 1; ++i)
    Part(*row, "Fruit", engine::Primitives::Sphere(radius), color, {spacing * static_cast<float>(i), 0.0f, 0.0f});
  row->SetActive(false);
  return row;
}

// Centre and size are in the object's local space, so scaling the object scales the trigger with
// it.
engine::BoxCollider* Trigger(GameObject& go, const Vector3& centre, const Vector3& size) {
  auto* trigger = go.AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetCenter(centre);
  trigger->SetSize(size);
  return trigger;
}

engine::BoxCollider* KinematicTrigger(GameObject& go, const Vector3& centre, const Vector3& size) {
  auto* body = go.AddComponent<engine::Rigidbody>();
  // Kinematic, so forces and collisions do not move the body; its position comes from code alone.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  return Trigger(go, centre, size);
}

// Only records the layer and a 1 by 1 footprint in the entity; the object itself is not moved.
void OnSurfaceCell(CoreModule::Entity& e) {
  e.mapLayer = CoreModule::MapLayer::SurfaceLayer;
  e.gridSize = {1, 1};
}

void StationOnSurfaceCell(GameObject& root, CoreModule::Entity& e) {
  OnSurfaceCell(e);
  // Raising the centre by half the height stands the box on the floor. It is centred at (0.5,
  // 1.75, 0.5), reaches from y = 0 to 3.5, and with a depth of 0.8 stays 0.1 clear of the cell's
  // front and back edges.
  Trigger(root, CellCentre + Vector3(0.0f, 0.5f * StationTriggerHeight, 0.0f), {1.0f, StationTriggerHeight, 0.8f});
}

void OnOwnRunwayFloor(GameObject& root, CoreModule::Entity& e, int width, int length, bool left, bool right) {
  e.mapLayer = CoreModule::MapLayer::RunwayLayer;
  e.gridSize = {width, length};
  e.leftRailingsEnabled = left;
  e.rightRailingsEnabled = right;
  const auto w = static_cast<float>(width), l = static_cast<float>(length);
  // The slab is placed by its centre while the entity stands on a corner, hence the halves: a 3 by
  // 2 piece has its slab at (1.5, 1).
  RunwaySlab(root, "Floor", 0.5f * w, 0.5f * l, w, l);
}

void StationOnRunwayHalf(GameObject& root, CoreModule::Entity& e, bool flipped) {
  e.isFlipped = flipped;
  // The railing goes on the outer edge only: left when not flipped, right when flipped. This
  // matches OuterSide, which gives -1 and 1 for the same cases. The inner edge stays open towards
  // the other half.
  OnOwnRunwayFloor(root, e, HalfStationWidth, HalfStationLength, !flipped, flipped);
  const auto width = static_cast<float>(HalfStationWidth);
  // Inset from the half's edges as the half freezer's is, so a treat on the other half passes it by.
  Trigger(root, HalfStationCentre + Vector3(0.0f, 0.5f * StationTriggerHeight, 0.0f),
          {width - 0.6f, StationTriggerHeight, 0.8f});
}

engine::MeshRenderer* FloorSlab(GameObject& parent, const char* name, float x, float z, float width, float length,
                                std::shared_ptr<engine::Material> material) {
  const Vector3 size(width, SlabThickness, length);
  engine::MeshRenderer* slab =
      MeshChild(parent, name, engine::Primitives::Box(size), std::move(material), {x, -0.5f * SlabThickness, z});
  slab->gameObject().SetLayer(CoreModule::PhysicsLayers::Runway);
  // The collider takes the same size as the mesh and is not a trigger, so what is seen and what is
  // stood on agree.
  slab->gameObject().AddComponent<engine::BoxCollider>()->SetSize(size);
  return slab;
}

// The text itself is left for the caller to set.
engine::TextMesh* Label(GameObject& parent, const Vector3& position, float characterSize) {
  auto* label = Child(parent, "Label", position)->AddComponent<engine::TextMesh>();
  label->SetAnchor(engine::TextAnchor::MiddleCenter);
  label->SetAlignment(engine::TextAlignment::Center);
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetCharacterSize(characterSize);
  return label;
}

engine::ParticleSystem* Burst(GameObject& root, float duration, const engine::MinMaxCurve& lifetime,
                              const engine::MinMaxCurve& size, const engine::MinMaxGradient& color, float count) {
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.duration = duration;
  // Looping must stay off: a looping system does not end by itself, so the stop action below would
  // not come and the object would remain.
  main.loop = false;
  main.startLifetime = lifetime;
  main.startSize = size;
  main.startColor = color;
  // Particles already released stay where they are in the world when the root moves.
  main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
  // Destroys the whole root object, so give the burst an object of its own.
  main.stopAction = engine::ParticleSystemStopAction::Destroy;
  // Without continuous emission, the particles come only from the single burst at time 0.
  ps->emission().rateOverTime = engine::MinMaxCurve(0.0f);
  ps->emission().SetBursts({engine::ParticleSystem::Burst(0.0f, count)});
  root.AddComponent<engine::ParticleSystemRenderer>();
  return ps;
}

}  // namespace Main::Prefabs
