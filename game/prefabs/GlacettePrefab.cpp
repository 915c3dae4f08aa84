#include "game/prefabs/GlacettePrefab.h"

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/GlacetteStick.h"
#include "game/effects/OutlineableHueShift.h"

namespace Main::Prefabs {

namespace {

using CoreModule::GlacetteComponents;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace P = engine::Primitives;

const Vector3 ContentRest(0.0f, 2.06f, 0.0f);

GameObject* Node(GameObject& parent, const char* name, const Vector3& position = Vector3()) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->transform().SetLocalPosition(position);
  return go;
}

struct Drawn {
  engine::MeshFilter* filter;
  engine::MeshRenderer* renderer;
};

Drawn Shape(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, const Color& color,
            const Vector3& position = Vector3()) {
  GameObject* go = Node(parent, name, position);
  auto* filter = go->AddComponent<engine::MeshFilter>();
  filter->SetSharedMesh(std::move(mesh));
  auto material = std::make_shared<engine::Material>("Standard");
  material->SetColor(color);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return {filter, renderer};
}

// A stick lies still inside its treat until the damage rules let it drop: kinematic, collider off.
CoreModule::GlacetteStick* Stick(GameObject& parent, const char* name, const Vector3& position) {
  Drawn stick = Shape(parent, name, P::RoundedBox({0.16f, 1.0f, 0.06f}, 0.03f, 2), Color(0.93f, 0.8f, 0.55f), position);
  GameObject& go = stick.filter->gameObject();
  auto* body = go.AddComponent<engine::Rigidbody>();
  body->SetMass(0.05f);
  body->SetIsKinematic(true);
  // Loose sticks spin hard; a thin body needs swept collision to stay above the floor.
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  auto* collider = go.AddComponent<engine::BoxCollider>();
  collider->SetSize({0.16f, 1.0f, 0.06f});
  collider->SetEnabled(false);
  return go.AddComponent<CoreModule::GlacetteStick>();
}

void AddKind(GlacetteComponents& parts, GameObject& root, Drawn support, Drawn body) {
  parts.glacettesRootObjects.push_back(&root);
  parts.glacettesSupportMeshRenderers.push_back(support.renderer);
  parts.glacettesSupportMeshFilters.push_back(support.filter);
  parts.glacettesMeshRenderers.push_back(body.renderer);
  parts.glacettesMeshFilters.push_back(body.filter);
}

void BuildGlacette(GameObject& root) {
  root.SetTag("Glacette");
  root.SetLayer(CoreModule::PhysicsLayers::Stack);
  // Trigger rules need a body on one side; a kinematic one lets the player move the treat by hand.
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* trigger = root.AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetCenter(ContentRest);
  trigger->SetSize({1.0f, 1.6f, 0.5f});

  // Glows in cycling colours while the shield is up (the camera turns outline layer 0 on).
  root.AddComponent<engine::Outlinable>()->SetOutlineLayer(0);
  root.AddComponent<CoreModule::OutlineableHueShift>();

  auto* parts = root.AddComponent<GlacetteComponents>();
  root.AddComponent<CoreModule::Glacette>();

  GameObject* content = Node(root, "Content", ContentRest);
  parts->globalContentTransform = &content->transform();

  // Order of the kind lists: Glacette, IceCreamConeRank1, IceCreamConeRank2, FlexIceCream, FrozenYogurt, Sundae.
  GameObject* plain = Node(*content, "Glacette");
  Drawn mold = Shape(*plain, "Mold", P::RoundedBox({0.95f, 1.5f, 0.4f}, 0.12f), Color(0.55f, 0.85f, 1.0f, 0.6f));
  Drawn juice = Shape(*plain, "Juice", P::RoundedBox({0.8f, 1.3f, 0.3f}, 0.1f), Color(1.0f, 0.35f, 0.45f));
  Drawn frozen = Shape(*plain, "Body", P::RoundedBox({0.85f, 1.4f, 0.32f}, 0.15f), Color(1.0f, 0.45f, 0.55f));
  parts->moldMeshFilter = mold.filter;
  parts->moldMeshRenderer = mold.renderer;
  parts->juiceMeshFilter = juice.filter;
  parts->juiceMeshRenderer = juice.renderer;
  AddKind(*parts, *plain, mold, frozen);

  const Color coneColor(0.85f, 0.6f, 0.3f);
  GameObject* cone1 = Node(*content, "IceCreamConeRank1");
  AddKind(*parts, *cone1, Shape(*cone1, "Cone", P::Cone(0.35f, 1.0f), coneColor, {0.0f, -0.3f, 0.0f}),
          Shape(*cone1, "Scoop", P::Sphere(0.4f), Color(1.0f, 0.95f, 0.8f), {0.0f, 0.45f, 0.0f}));
  GameObject* cone2 = Node(*content, "IceCreamConeRank2");
  AddKind(*parts, *cone2, Shape(*cone2, "Cone", P::Cone(0.38f, 1.0f), coneColor, {0.0f, -0.3f, 0.0f}),
          Shape(*cone2, "Scoops", P::Capsule(0.4f, 1.3f), Color(1.0f, 0.7f, 0.85f), {0.0f, 0.65f, 0.0f}));
  GameObject* flex = Node(*content, "FlexIceCream");
  AddKind(*parts, *flex, Shape(*flex, "Cone", P::Cone(0.35f, 1.0f), coneColor, {0.0f, -0.3f, 0.0f}),
          Shape(*flex, "Swirl", P::Cone(0.45f, 1.1f), Color(0.7f, 0.9f, 1.0f), {0.0f, 0.5f, 0.0f}));
  GameObject* yogurt = Node(*content, "FrozenYogurt");
  Drawn yogurtBody = Shape(*yogurt, "Yogurt", P::Sphere(0.45f), Color(0.95f, 0.5f, 0.7f), {0.0f, 0.25f, 0.0f});
  parts->frozenYogurtMeshRenderer = yogurtBody.renderer;
  AddKind(*parts, *yogurt, Shape(*yogurt, "Cup", P::Cylinder(0.45f, 0.6f), Color(1.0f, 1.0f, 1.0f)), yogurtBody);
  parts->frozenYogurtStick = Stick(*yogurt, "FrozenYogurtStick", {0.0f, 0.9f, 0.0f});
  GameObject* sundae = Node(*content, "Sundae");
  AddKind(*parts, *sundae, Shape(*sundae, "Cup", P::Cylinder(0.5f, 0.5f), Color(0.6f, 0.95f, 0.9f, 0.7f)),
          Shape(*sundae, "Scoops", P::Sphere(0.5f), Color(0.55f, 0.3f, 0.15f), {0.0f, 0.45f, 0.0f}));
  // A new treat shows as plain until it is initialised as another kind.
  for (GameObject* kind : {cone1, cone2, flex, yogurt, sundae}) kind->SetActive(false);

  GameObject* fruits = Node(*content, "Fruits", {0.0f, -0.795f, 0.0f});
  parts->fruitsContainer = &fruits->transform();
  const std::pair<const char*, Color> fruitLooks[] = {{"Strawberry", Color(0.95f, 0.15f, 0.2f)},
                                                      {"BerriesMix", Color(0.4f, 0.2f, 0.7f)},
                                                      {"Pineapple", Color(1.0f, 0.85f, 0.2f)},
                                                      {"Kiwi", Color(0.45f, 0.8f, 0.2f)}};
  for (const auto& [name, color] : fruitLooks) {
    GameObject* fruit = Node(*fruits, name);
    for (int i = 0; i < 3; ++i) {
      Drawn piece = Shape(*fruit, "Piece", P::Sphere(0.12f), color,
                          {-0.22f + 0.22f * static_cast<float>(i), 0.6f * static_cast<float>(i % 2) + 0.4f, 0.0f});
      GameObject& go = piece.filter->gameObject();
      auto* body = go.AddComponent<engine::Rigidbody>();
      body->SetMass(0.03f);
      body->SetIsKinematic(true);
      body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
      auto* collider = go.AddComponent<engine::SphereCollider>();
      collider->SetRadius(0.12f);
      collider->SetEnabled(false);
    }
    fruit->AddComponent<CoreModule::FruitPhysics>();
    fruit->SetActive(false);
    parts->fruitObjects.push_back(fruit);
  }

  parts->toppingsContainer = &Node(*content, "Toppings", {0.0f, 0.75f, 0.0f})->transform();
  parts->ornamentAnchor = &Node(*content, "OrnamentAnchor", {0.0f, 0.8f, 0.0f})->transform();
  parts->glacetteStick = Stick(*content, "Stick", {0.0f, -1.1f, 0.0f});
}

}  // namespace

void RegisterGlacettePrefab() { engine::Resources::RegisterPrefab(std::string(GlacettePrefabPath), BuildGlacette); }

}  // namespace Main::Prefabs
