#include "game/prefabs/GlacettePrefab.h"

#include <memory>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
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
#include "game/effects/TreatShader.h"
#include "game/effects/treat/GlacetteBombTextureVFX.h"
#include "game/effects/treat/GlacetteFreezeVFX.h"
#include "game/effects/treat/GlacetteFruitVFX.h"
#include "game/effects/treat/GlacetteGlitterVFX.h"
#include "game/effects/treat/GlacetteInitializationVFX.h"
#include "game/effects/treat/GlacetteJuiceVFX.h"
#include "game/effects/treat/GlacetteMeltVFX.h"
#include "game/effects/treat/GlacetteOrnamentVFX.h"
#include "game/effects/treat/GlacetteSauceVFX.h"
#include "game/effects/treat/GlacetteSquashVFX.h"
#include "game/effects/treat/GlacetteToppingsVFX.h"
#include "game/prefabs/PrefabTable.h"
#include "game/prefabs/TemplateKit.h"
#include "game/prefabs/VfxPrefabs.h"

namespace Main::Prefabs {

namespace {

using CoreModule::GlacetteComponents;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace P = engine::Primitives;

const Vector3 ContentRest(0.0f, 2.06f, 0.0f);

// Sticks and fruit pieces lie still inside their treat until the damage rules let them drop: kinematic,
// collider off. Loose they spin hard; a small body needs swept collision to stay above the floor.
void LieStill(GameObject& go, float mass) {
  auto* body = go.AddComponent<engine::Rigidbody>();
  body->SetMass(mass);
  body->SetIsKinematic(true);
  body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
}

// The treat's own parts draw with the treat shader, which its effects drive; sticks and fruit pieces are plain.
engine::MeshRenderer* TreatPart(GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                const Color& color, const Vector3& position = {}) {
  return Part(parent, name, std::move(mesh), color, position, {}, CoreModule::TreatShaderName);
}

CoreModule::GlacetteStick* Stick(GameObject& parent, const char* name, const Vector3& position) {
  GameObject& go =
      Part(parent, name, P::RoundedBox({0.16f, 1.0f, 0.06f}, 0.03f, 1), Color(0.93f, 0.8f, 0.55f), position)
          ->gameObject();
  LieStill(go, 0.05f);
  auto* collider = go.AddComponent<engine::BoxCollider>();
  collider->SetSize({0.16f, 1.0f, 0.06f});
  collider->SetEnabled(false);
  return go.AddComponent<CoreModule::GlacetteStick>();
}

// One topping slot: its burst lands on the treat's body and stays there, riding along with the treat,
// and plays again whenever the toppings are shown again.
engine::ParticleSystem* ToppingEmitter(GameObject& toppings) {
  GameObject* go = Child(toppings, "ToppingParticles");
  go->AddComponent<engine::ParticleSystemRenderer>()->SetRenderMode(engine::ParticleSystemRenderMode::Mesh);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  auto& main = ps->main();
  main.duration = 1.0f;
  main.loop = false;
  main.startLifetime = engine::MinMaxCurve(1.0e6f);
  main.startSpeed = engine::MinMaxCurve(0.0f);
  main.startSize = engine::MinMaxCurve(1.0f);  // the topping meshes come at their size on a treat
  main.maxParticles = 200;
  ps->emission().rateOverTime = engine::MinMaxCurve(0.0f);
  go->SetActive(false);
  return ps;
}

void AddKind(GlacetteComponents& parts, GameObject& root, engine::MeshRenderer* support, engine::MeshRenderer* body) {
  parts.glacettesRootObjects.push_back(&root);
  parts.glacettesSupportMeshRenderers.push_back(support);
  parts.glacettesSupportMeshFilters.push_back(FilterOf(*support));
  parts.glacettesMeshRenderers.push_back(body);
  parts.glacettesMeshFilters.push_back(FilterOf(*body));
}

void BuildGlacette(GameObject& root) {
  root.SetTag("Glacette");
  root.SetLayer(CoreModule::PhysicsLayers::Stack);
  // Trigger rules need a body on one side; a kinematic one lets the player move the treat by hand.
  KinematicTrigger(root, ContentRest, {1.0f, 1.6f, 0.5f});

  // Glows in cycling colours while the shield is up (the camera turns outline layer 0 on).
  root.AddComponent<engine::Outlinable>()->SetOutlineLayer(0);
  root.AddComponent<CoreModule::OutlineableHueShift>();

  auto* parts = root.AddComponent<GlacetteComponents>();
  root.AddComponent<CoreModule::Glacette>();
  root.AddComponent<CoreModule::GlacetteInitializationVFX>();
  root.AddComponent<CoreModule::GlacetteJuiceVFX>();
  root.AddComponent<CoreModule::GlacetteGlitterVFX>();
  root.AddComponent<CoreModule::GlacetteOrnamentVFX>();
  root.AddComponent<CoreModule::GlacetteSauceVFX>();
  root.AddComponent<CoreModule::GlacetteBombTextureVFX>();

  GameObject* content = Child(root, "Content", ContentRest);
  parts->globalContentTransform = &content->transform();

  // Order of the kind lists: Glacette, IceCreamConeRank1, IceCreamConeRank2, FlexIceCream, FrozenYogurt, Sundae.
  GameObject* plain = Child(*content, "Glacette");
  // The mould blends over the juice it holds, so a liquid treat shows its juice bands through it.
  engine::MeshRenderer* mold = Part(*plain, "Mold", P::RoundedBox({0.95f, 1.5f, 0.4f}, 0.12f),
                                    Color(0.55f, 0.85f, 1.0f, 0.3f), {}, {}, "Transparent");
  engine::MeshRenderer* juice =
      TreatPart(*plain, "Juice", P::RoundedBox({0.8f, 1.3f, 0.3f}, 0.1f), Color(1.0f, 0.35f, 0.45f));
  engine::MeshRenderer* frozen =
      TreatPart(*plain, "Body", P::RoundedBox({0.85f, 1.4f, 0.32f}, 0.15f), Color(1.0f, 0.45f, 0.55f));
  parts->moldMeshFilter = FilterOf(*mold);
  parts->moldMeshRenderer = mold;
  parts->juiceMeshFilter = FilterOf(*juice);
  parts->juiceMeshRenderer = juice;
  AddKind(*parts, *plain, mold, frozen);

  const Color coneColor(0.85f, 0.6f, 0.3f);
  GameObject* cone1 = Child(*content, "IceCreamConeRank1");
  AddKind(*parts, *cone1, TreatPart(*cone1, "Cone", P::Cone(0.35f, 1.0f), coneColor, {0.0f, -0.3f, 0.0f}),
          TreatPart(*cone1, "Scoop", P::Sphere(0.4f), Color(1.0f, 0.95f, 0.8f), {0.0f, 0.45f, 0.0f}));
  GameObject* cone2 = Child(*content, "IceCreamConeRank2");
  AddKind(*parts, *cone2, TreatPart(*cone2, "Cone", P::Cone(0.38f, 1.0f), coneColor, {0.0f, -0.3f, 0.0f}),
          TreatPart(*cone2, "Scoops", P::Capsule(0.4f, 1.3f), Color(1.0f, 0.7f, 0.85f), {0.0f, 0.65f, 0.0f}));
  GameObject* flex = Child(*content, "FlexIceCream");
  AddKind(*parts, *flex, TreatPart(*flex, "Cone", P::Cone(0.35f, 1.0f), coneColor, {0.0f, -0.3f, 0.0f}),
          TreatPart(*flex, "Swirl", P::Cone(0.45f, 1.1f), Color(0.7f, 0.9f, 1.0f), {0.0f, 0.5f, 0.0f}));
  GameObject* yogurt = Child(*content, "FrozenYogurt");
  engine::MeshRenderer* yogurtBody =
      TreatPart(*yogurt, "Yogurt", P::Sphere(0.45f), Color(0.95f, 0.5f, 0.7f), {0.0f, 0.25f, 0.0f});
  parts->frozenYogurtMeshRenderer = yogurtBody;
  AddKind(*parts, *yogurt, TreatPart(*yogurt, "Cup", P::Cylinder(0.45f, 0.6f), Color(1.0f, 1.0f, 1.0f)), yogurtBody);
  parts->frozenYogurtStick = Stick(*yogurt, "FrozenYogurtStick", {0.0f, 0.9f, 0.0f});
  GameObject* sundae = Child(*content, "Sundae");
  AddKind(*parts, *sundae, TreatPart(*sundae, "Cup", P::Cylinder(0.5f, 0.5f), Color(0.6f, 0.95f, 0.9f, 0.7f)),
          TreatPart(*sundae, "Scoops", P::Sphere(0.5f), Color(0.55f, 0.3f, 0.15f), {0.0f, 0.45f, 0.0f}));
  // Nothing shows until the treat is initialised: the initialisation effect shows its kind's parts,
  // the first pour its juice and the freeze its frozen body.
  for (GameObject* kind : {plain, cone1, cone2, flex, yogurt, sundae}) kind->SetActive(false);
  juice->gameObject().SetActive(false);
  frozen->gameObject().SetActive(false);

  GameObject* fruits = Child(*content, "Fruits", {0.0f, -0.795f, 0.0f});
  parts->fruitsContainer = &fruits->transform();
  const std::pair<const char*, Color> fruitLooks[] = {{"Strawberry", Color(0.95f, 0.15f, 0.2f)},
                                                      {"BerriesMix", Color(0.4f, 0.2f, 0.7f)},
                                                      {"Pineapple", Color(1.0f, 0.85f, 0.2f)},
                                                      {"Kiwi", Color(0.45f, 0.8f, 0.2f)}};
  for (const auto& [name, color] : fruitLooks) {
    GameObject* fruit = Child(*fruits, name);
    for (int i = 0; i < 3; ++i) {
      GameObject& go = Part(*fruit, "Piece", P::Sphere(0.12f), color,
                            {-0.22f + 0.22f * static_cast<float>(i), 0.6f * static_cast<float>(i % 2) + 0.4f, 0.0f})
                           ->gameObject();
      LieStill(go, 0.03f);
      auto* collider = go.AddComponent<engine::SphereCollider>();
      collider->SetRadius(0.12f);
      collider->SetEnabled(false);
    }
    fruit->AddComponent<CoreModule::FruitPhysics>();
    fruit->SetActive(false);
    parts->fruitObjects.push_back(fruit);
  }

  GameObject* toppings = Child(*content, "Toppings", {0.0f, 0.75f, 0.0f});
  parts->toppingsContainer = &toppings->transform();
  for (int i = 0; i < 4; ++i) parts->toppingsParticleSystems.push_back(ToppingEmitter(*toppings));
  // The ornament heights by kind are measured from a base 1.95 below the plain body's centre, so a
  // plain treat's ornament sits on its top.
  GameObject* ornamentBase = Child(*content, "OrnamentBase", {0.0f, -1.95f, 0.0f});
  parts->ornamentAnchor = &Child(*ornamentBase, "OrnamentAnchor", {0.0f, 2.75f, 0.0f})->transform();
  parts->glacetteStick = Stick(*content, "Stick", {0.0f, -1.1f, 0.0f});

  // Effects, each hearing its own treat's changes.
  root.AddComponent<CoreModule::GlacetteFreezeVFX>();
  root.AddComponent<CoreModule::GlacetteMeltVFX>();
  root.AddComponent<CoreModule::GlacetteSquashVFX>();
  root.AddComponent<CoreModule::GlacetteToppingsVFX>();
  root.AddComponent<CoreModule::GlacetteFruitVFX>();
}

}  // namespace

void RegisterGlacettePrefab() {
  static const PrefabTable table = {{std::string(GlacettePrefabPath), BuildGlacette}};
  table.Register();
  // The treat's effects load their one-shot templates when they wake.
  RegisterVfxPrefabs();
}

}  // namespace Main::Prefabs
